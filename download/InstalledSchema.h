#pragma once

// The text of resources/driverdownload.sql, which makes the installed
// database: its tables, part icons and settings row.
extern const char kInstalledSchema[];

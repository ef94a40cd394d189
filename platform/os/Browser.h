#pragma once
#include <string>

namespace os {

// Opens a web page in the user's browser through the desktop's default
// handler ("xdg-open") and returns at once; the handler runs detached and its
// outcome is not examined. The environment variable PELLUCOR_BROWSER names
// another opener program, which gets the address as its one argument (tests
// use it to see the address without a browser).
//
// Only http and https addresses are opened: the address may come from the
// web service, and the desktop would start the handler of any other scheme
// (a local file, another program). Anything else is not opened, and one line
// on standard error says which and why.
void OpenInBrowser(const std::wstring& address);

}  // namespace os

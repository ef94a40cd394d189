/* Dravolin: the driver download engine.
 *
 * Each handle runs one HTTP or HTTPS transfer at a time on a thread of its
 * own and reports through two callbacks, always on that thread and always
 * with the user value registered for the handle.
 *
 * Files: the transfer writes the partial file "<file>.part" beside the
 * target and keeps its record in "<file>.part.meta", five lines of text: the
 * header "dravolin-partial 2", the address, the validator the server gave
 * (strong ETag, else Last-Modified; an empty line when none), and the device
 * and inode numbers (decimal) of the partial file it vouches for. The record
 * is written as soon as the partial file is made. A partial file is the
 * transfer's own when it is a regular file and its record names the
 * transfer's address and that very file; only such a file is continued,
 * emptied, moved or removed. A record is written over or removed only where
 * a regular file holding a record lies; one whose partial file is gone
 * vouches for nothing. Links at either name are never followed, and anything
 * else found there (a file the engine never made, a link, another address's
 * partial file, a file renamed onto the partial file's name, a record of an
 * earlier version) is left as it is: the transfer ends with
 * DRAVOLIN_STATUS_TARGET_TAKEN. Where file identities do not last across a
 * remount (FAT, exFAT) a record no longer vouches for its partial file after
 * one, with the same outcome.
 *
 * The target appears only when every announced byte has arrived and, when
 * the caller gave a size, their count is that size. It is first marked with
 * its address, in the user extended attribute "user.pellucor.download-url"
 * (where the file system keeps such attributes), and then moved into place
 * in one step only where nothing lies at the target (renameat2 with
 * RENAME_NOREPLACE, else a hard link and the removal of the partial name), or
 * where a regular file marked with the same address lies, which it replaces
 * (the two swap places and the earlier one is removed if it is still the file
 * looked at). Anything else there stays: the transfer ends with
 * DRAVOLIN_STATUS_TARGET_TAKEN, and its partial file and record are removed.
 *
 * One transfer at a time writes a file: it locks the partial file, and
 * another that finds the lock, of this process or another, fails at once with
 * DRAVOLIN_STATUS_BUSY, unless the holder is a cancelled transfer of this
 * process, which is waited for. A failed or cancelled transfer leaves a
 * non-empty partial file, and reopening the same address into the same file
 * continues it with a range request guarded by If-Range; the answer is
 * appended only when it carries the record's validator, and the file starts
 * over otherwise (always, when the record has none).
 *
 * Trust: HTTPS peers and host names are always verified, against the system
 * certificate store, or, when the environment variable PELLUCOR_CA_FILE names
 * a PEM file as a transfer starts, against that file alone: the system's
 * certificate file and folder are then not consulted.
 */
#ifndef DRAVOLIN_DRAVOLIN_H
#define DRAVOLIN_DRAVOLIN_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define DRAVOLIN_API __attribute__((visibility("default")))

/* Status codes of the status callback. 301 (done) and 302 (cancelled) are the
 * only non-failures; every accepted cancel is answered with exactly one 302
 * and with no other status. */
enum {
    DRAVOLIN_STATUS_DONE = 301,
    DRAVOLIN_STATUS_CANCELLED = 302,
    DRAVOLIN_STATUS_BAD_REQUEST = 320, /* empty or malformed address or file path */
    DRAVOLIN_STATUS_NETWORK = 321,     /* no connection, or it broke or stalled */
    DRAVOLIN_STATUS_HTTP_ERROR = 322,  /* the server answered an error or an unusable status */
    DRAVOLIN_STATUS_INCOMPLETE = 323,  /* fewer bytes than the server announced */
    DRAVOLIN_STATUS_FILE_ERROR = 324,  /* the partial or target file could not be written */
    DRAVOLIN_STATUS_TLS = 325,         /* certificate or TLS failure */
    DRAVOLIN_STATUS_BUSY = 326,        /* another transfer, of this process or another, writes the file */
    DRAVOLIN_STATUS_WRONG_SIZE = 327,  /* the answer's size differs from the expected size */
    DRAVOLIN_STATUS_TARGET_TAKEN =
        328 /* something not this address's own lies at the target or its side files */
};

/* Data callback: speed in bytes per second over the last few seconds, and
 * the whole percent done; called whenever the percentage changes. */
typedef int32_t (*DravolinDataCallback)(int32_t handle, float bytesPerSecond, int32_t percent, void* user);
/* Status callback: one call at the end of every opened transfer. */
typedef int32_t (*DravolinStatusCallback)(int32_t handle, int32_t status, void* user);

/* A new handle; 0 when none can be made. */
DRAVOLIN_API int32_t DriverDownLoad_Init(void);

/* Register the callbacks of one handle; 1 on success, 0 for an unknown
 * handle. A later registration replaces the earlier one. */
DRAVOLIN_API int32_t DriverDownLoad_DataCallBack_Log(DravolinDataCallback callback, int32_t handle,
                                                     void* user);
DRAVOLIN_API int32_t DriverDownLoad_ErrorCallBack_Log(DravolinStatusCallback callback, int32_t handle,
                                                      void* user);

/* Start the transfer of url (urlLength bytes) into path (UTF-16, pathLength
 * code units). sizeLow/sizeHigh give the expected size, 0 when unknown; a
 * known size is the only one that completes the transfer (an answer that
 * announces or brings another fails with DRAVOLIN_STATUS_WRONG_SIZE), and it
 * paces the percentage when the server announces no length. reserved
 * must be 0. Returns at once: 1 when the transfer was queued on the handle,
 * 0 for an unknown handle (no callback follows). A transfer opened while an
 * earlier one is still ending runs after it. Every queued transfer ends with
 * one status callback, a transfer that cannot start included. */
DRAVOLIN_API int32_t DriverDownLoad_Open(int32_t handle, const char* url, int32_t urlLength,
                                         const uint16_t* path, int32_t pathLength, uint32_t sizeLow,
                                         uint32_t sizeHigh, int32_t reserved);

/* Ask the newest transfer of the handle to stop. Returns 1 when accepted (a
 * 302 follows), 0 when there is nothing to cancel: no transfer, one already
 * cancelled, or one that has already finished. Never waits. */
DRAVOLIN_API uint8_t DriverDownLoad_Cancel(int32_t handle);

/* Release the handle: its transfers are abandoned and no callback starts
 * after this returns. Never waits for a callback. */
DRAVOLIN_API void DriverDownLoad_Free(int32_t handle);

#ifdef __cplusplus
}
#endif

#endif

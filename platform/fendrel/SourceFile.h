#pragma once
#include <sys/stat.h>

#include <atomic>
#include <string>

#include "IsoFs.h"

namespace fendrel {

// Adds a regular file to the image whose content the generator reads in
// large pieces rather than block by block, with the attributes `info` gives.
// The file must open for reading now. Its device, inode and size in `info`
// are the ones recorded: a file that is no longer that file or that size when
// its content is packed, or whose size changes while it is read, fails the
// packing. Once `stop` is set, the content is read no further. Returns a
// libisofs result; the node on success.
int AddSourceFile(IsoImage* image, IsoDir* parent, const std::string& name, const std::string& path,
                  const struct stat& info, const std::atomic<bool>& stop, IsoNode** node);

}  // namespace fendrel

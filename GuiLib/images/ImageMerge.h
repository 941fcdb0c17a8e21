#pragma once

namespace morvel_gui {

// Joins two controller images into one file: the first image up to its end line, then the whole
// second image. Paths are in the local 8-bit code page. False when an input is no regular file of
// at most kMaxImageFileBytes or cannot be read, or the output cannot be written; the old output
// then stays as it was.
bool MergeImageFiles(const char* firstPath, const char* secondPath, const char* outputPath);

} // namespace morvel_gui

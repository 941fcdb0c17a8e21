#pragma once

#include <QUrl>
#include <functional>

// Hands a file to the desktop (the text editor or the browser); replaceable for tests.
namespace url_opener {

using Opener = std::function<bool(const QUrl&)>;

bool Open(const QUrl& url);
// Installs a replacement; an empty function restores the desktop's opener.
void Install(Opener opener);

} // namespace url_opener

/*
 * Opens a URL through the installed function when one is set, otherwise through QDesktopServices;
 * one static slot holds that function for every caller.
 */
#include "config_editor/window/UrlOpener.h"

#include <QDesktopServices>

namespace url_opener {

namespace {
Opener& Installed()
{
    static Opener opener;
    return opener;
}
} // namespace

bool Open(const QUrl& url)
{
    if (Installed())
        return Installed()(url);
    return QDesktopServices::openUrl(url);
}

void Install(Opener opener)
{
    Installed() = std::move(opener);
}

} // namespace url_opener

#include "GuiTestSupport.h"

namespace {
const char* const Schemes[] = {"file", "http", "https", "mailto"};
}

UrlRecorder::UrlRecorder()
{
    for (const char* scheme : Schemes)
        QDesktopServices::setUrlHandler(scheme, this, "Open");
}

UrlRecorder::~UrlRecorder()
{
    for (const char* scheme : Schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

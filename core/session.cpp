/*
 * Derives the session's folder paths from two given folders and hands out the one Session of the
 * process.
 */
#include "core/session.h"

namespace core {

void Session::setFolders(const QString &programFolder, const QString &desktopFolder)
{
    ProgramKlasoru = programFolder;
    if (!ProgramKlasoru.endsWith(u'/'))
        ProgramKlasoru += u'/';
    GridAyarKlasoru = ProgramKlasoru + QStringLiteral("TV_iniDosyalar/");
    PdfKlasoru = ProgramKlasoru + QStringLiteral("Pdf_Export/");
    MasaustuKlasoru = desktopFolder;
    // The size check keeps a bare "/" from being cut to nothing.
    while (MasaustuKlasoru.size() > 1 && MasaustuKlasoru.endsWith(u'/'))
        MasaustuKlasoru.chop(1);
}

Session &session()
{
    static Session s;
    return s;
}

} // namespace core

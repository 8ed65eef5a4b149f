/*
 * Checks the starting values and field types of Session, the one shared instance behind session(),
 * and the folder paths that setFolders derives. Most checks use a local Session; the part that
 * writes to the shared one puts it back to its defaults, because it outlives the test.
 */
#include "core/session.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace core;

namespace {

TEST(Session, StartsEmptyWithTheStatedTypes)
{
    // Checked at compile time: is_same_v wants the exact type, so a field made wider or narrower
    // stops the build.
    static_assert(std::is_same_v<decltype(Session::CikisIstendi), int16_t>);
    static_assert(std::is_same_v<decltype(Session::YetkiEkle), int16_t>);
    static_assert(std::is_same_v<decltype(Session::YetkiDuzenle), int16_t>);
    static_assert(std::is_same_v<decltype(Session::YetkiSil), int16_t>);
    static_assert(std::is_same_v<decltype(Session::YetkiOkuma), int16_t>);
    static_assert(std::is_same_v<decltype(Session::MesajCevap), int16_t>);
    static_assert(std::is_same_v<decltype(Session::KullaniciID), int32_t>);
    static_assert(std::is_same_v<decltype(Session::DonemID), int32_t>);
    static_assert(std::is_same_v<decltype(Session::VarsayilanKasaID), int64_t>);
    static_assert(std::is_same_v<decltype(Session::VarsayilanHesapID), int64_t>);
    static_assert(std::is_same_v<decltype(Session::KesinBitis), QDate>);

    const Session s;
    for (const QString *t : {&s.ProgramKlasoru, &s.GridAyarKlasoru, &s.PdfKlasoru, &s.MasaustuKlasoru,
                             &s.AktifPcTipi, &s.SunucuIP, &s.AktifSunucuTipi, &s.AktifVeriTabani,
                             &s.KullaniciAdi, &s.KullaniciTuru, &s.KesinDurum, &s.VarsayilanDepoAdi,
                             &s.VarsayilanParaAdi, &s.VarsayilanKDVGrup, &s.CariAramaMetni})
        EXPECT_TRUE(t->isEmpty());
    for (const QDate *d : {&s.DonemBaslama, &s.DonemBitis, &s.KesinBaslama, &s.KesinBitis, &s.KontrolTarihi})
        EXPECT_TRUE(d->isNull());
    // Values joined with OR give 0 only if every one of them is 0, so one check covers the group,
    // though a failure does not tell which field was set.
    EXPECT_EQ(s.CikisIstendi | s.YetkiEkle | s.YetkiDuzenle | s.YetkiSil | s.YetkiOkuma | s.MesajCevap, 0);
    EXPECT_EQ(s.KullaniciID | s.DonemID, 0);
    EXPECT_EQ(s.VarsayilanKasaID | s.VarsayilanHesapID, 0);
    EXPECT_FALSE(s.FaturaTuruKapali || s.SonKulTarihZorunlu || s.EksiStokUyar || s.HatirlatmaGoster
                 || s.DuzenlemeModu || s.WhatsAppMesgul || s.PerakendeToptanFiyat);

    // One set per process: every caller sees the same values.
    session().KullaniciAdi = QStringLiteral("Admin");
    // Equal addresses prove that both calls return the same object, not two equal copies.
    EXPECT_EQ(&session(), &session());
    EXPECT_EQ(session().KullaniciAdi, QStringLiteral("Admin"));
    // Without this reset, a later test in the same process would find Admin still logged in.
    session() = Session{};
}

TEST(Session, FoldersHangOffTheProgramFolder)
{
    // The program folder must end in one slash, since the subfolder names are appended straight to
    // it; the desktop folder must end without one. The root is the edge case: it stays / in both,
    // and the grid folder becomes /TV_iniDosyalar/ with no double slash.
    const struct
    {
        const char *program, *desktop;
        const char *programKlasoru, *masaustu;
    } cases[] = {
        {"/opt/velmora", "/home/ayşe/Masaüstü", "/opt/velmora/", "/home/ayşe/Masaüstü"},
        {"/opt/velmora/", "/home/ayşe/Masaüstü/", "/opt/velmora/", "/home/ayşe/Masaüstü"},
        {"/", "/", "/", "/"},
    };
    for (const auto &c : cases) {
        Session s;
        // The paths hold Turkish letters, so they are read as UTF-8.
        s.setFolders(QString::fromUtf8(c.program), QString::fromUtf8(c.desktop));
        const QString p = QString::fromUtf8(c.programKlasoru);
        EXPECT_EQ(s.ProgramKlasoru, p);
        EXPECT_EQ(s.GridAyarKlasoru, p + QStringLiteral("TV_iniDosyalar/"));
        EXPECT_EQ(s.PdfKlasoru, p + QStringLiteral("Pdf_Export/"));
        EXPECT_EQ(s.MasaustuKlasoru, QString::fromUtf8(c.masaustu));
    }
}

} // namespace

#pragma once

// The running session: one set of values per process, read and written directly by every form on the
// user-interface thread. Everything starts empty, zero or false and lives until the program ends; the
// login, the main window, the settings form, the record lock editor and the change of database fill it.
// A date that has not been set is the null QDate.

#include <QDate>
#include <QString>

#include <cstdint>

namespace core {

struct Session
{
    // Folders, fixed once the main window exists; program, grid and PDF folders end with "/".
    QString ProgramKlasoru;
    QString GridAyarKlasoru; // ProgramKlasoru + "TV_iniDosyalar/"
    QString PdfKlasoru;      // ProgramKlasoru + "Pdf_Export/"
    QString MasaustuKlasoru; // the user's desktop, without a delimiter at the end

    // Connection.
    QString AktifPcTipi;     // "ServerPC", "TerminalPC" or empty (a single computer, treated as "ServerPC")
    QString SunucuIP;        // server address of a "TerminalPC"
    QString AktifSunucuTipi; // "fbembed" = embedded engine, anything else the client library
    QString AktifVeriTabani; // file name of the open database, relative to "DATALAR/"

    // User and rights (1 = allowed).
    int16_t CikisIstendi = 0; // 1 when the login was left through its exit command
    QString KullaniciAdi;
    QString KullaniciTuru; // "Yönetici" or "Kullanıcı"
    int32_t KullaniciID = 0;
    int16_t YetkiEkle = 0;
    int16_t YetkiDuzenle = 0;
    int16_t YetkiSil = 0;
    int16_t YetkiOkuma = 0;

    // Accounting period: the row of TBLCKZPVSFDNM whose DURUM is "Aktif".
    int32_t DonemID = 0;
    QDate DonemBaslama;
    QDate DonemBitis;

    // Record lock (TBLKESINLESTIR); while KesinDurum is empty the lock check lets every date through.
    QDate KesinBaslama;
    QDate KesinBitis;
    QString KesinDurum; // "Aktif" or "Pasif"
    QDate KontrolTarihi; // the date of the record about to be saved or deleted

    // Defaults for new records.
    int64_t VarsayilanKasaID = 0;  // 0 when no cash box is "Varsayılan"
    int64_t VarsayilanHesapID = 0; // 0 when no bank account is "Varsayılan"
    QString VarsayilanDepoAdi;
    QString VarsayilanParaAdi; // "TL", "DOLAR" or "EURO"; empty counts as "TL"
    QString VarsayilanKDVGrup; // "1.GRUP" .. "4.GRUP"

    // Options.
    bool FaturaTuruKapali = false;
    bool SonKulTarihZorunlu = false;
    bool EksiStokUyar = false;
    bool HatirlatmaGoster = false;

    // Scratch values shared by the handlers.
    bool DuzenlemeModu = false; // true: the save updates the record on screen
    int16_t MesajCevap = 0;     // button code of the last message box answered
    QString CariAramaMetni;     // search text handed to the account picker
    bool WhatsAppMesgul = false;
    bool PerakendeToptanFiyat = false;

    // Sets the four folders from the program's folder and the desktop folder.
    void setFolders(const QString &programFolder, const QString &desktopFolder);
};

// The one session of the process.
Session &session();

} // namespace core

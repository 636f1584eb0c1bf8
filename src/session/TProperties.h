#pragma once
#include "common/Yardimci.h"
#include "server/Connection.h"

#include <QColor>
#include <QString>
#include <optional>

// Sections and keys of Ayarlar.ini that the installation writes and TProperties reads.
namespace ayaranahtari {
// Connection values. Enciphered (see Sifreleme.h): Host, Host_Local, Port, UserName, Password,
// DataBase, EmailPass. Plain: CompanyWeb, AliasHost. The program key lives in its own file
// (programAnahtariDosyasi); ProgramKey in this section is the old place, still read when that
// file is missing and removed by the installation tool.
inline const QString Baglanti = QStringLiteral("Connect");
inline const QString Host = QStringLiteral("Host");
inline const QString HostLocal = QStringLiteral("Host_Local");
inline const QString Port = QStringLiteral("Port");
inline const QString ProgramKey = QStringLiteral("ProgramKey");
inline const QString UserName = QStringLiteral("UserName");
inline const QString Password = QStringLiteral("Password");
inline const QString DataBase = QStringLiteral("DataBase");
inline const QString EmailPass = QStringLiteral("EmailPass");
// Access key of the virtual-POS payment page, enciphered like the passwords.
inline const QString PosKey = QStringLiteral("PosKey");
inline const QString CompanyWeb = QStringLiteral("CompanyWeb");
inline const QString AliasHost = QStringLiteral("AliasHost");
// Installation settings of the terminal, plain.
inline const QString Kurulum = QStringLiteral("Kurulum");
inline const QString GirisSekli = QStringLiteral("GirisSekli");       // 0 representative, 1 customer
inline const QString TerminalNo = QStringLiteral("TerminalNo");
inline const QString KullaniciKodu = QStringLiteral("KullaniciKodu"); // the terminal's user code

// The key file that belongs to a settings file: same folder, same name, suffix ".key"
// (Ayarlar.ini -> Ayarlar.key). One line, the program key; readable by its owner only.
QString programAnahtariDosyasi(const QString &iniDosyasi);
// The key in the key file, trimmed; nullopt when the file does not exist. Throws
// std::runtime_error when it exists but cannot be read.
std::optional<QString> programAnahtariOku(const QString &anahtarDosyasi);
} // namespace ayaranahtari

// The program's settings object: connection values (enciphered in Ayarlar.ini), the company key
// of the build, the colour theme and the company settings the main window loads after login.
//
// Hosts and port are read from the file on every call; the other installation values and the
// program key (key file, else the old ProgramKey of the settings file) are read once by the
// constructor. A settings file that cannot be read shows the settings-file message
// and gives empty values. Without a Host (or Host_Local) the client runs the embedded demo
// company, which needs none of the connection or installation values.
class TProperties
{
public:
    // Port of the company's database server when the file names none.
    static constexpr int VarsayilanPort = 2500;

    explicit TProperties(const QString &iniDosyasi = AyarDosyasiYolu(QStringLiteral("Ayarlar.ini")));

    const QString &iniDosyasi() const { return m_ini; }

    // Kept enciphered in memory and deciphered on every call; empty when missing or
    // undecipherable. EmailPass is the error-report mailbox password, enciphered in the file
    // like the database password.
    QString UserName() const;
    QString Password() const;
    QString DataBase() const;
    QString EmailPass() const;
    QString ProgramKey() const { return m_programKey; }
    // Access key of the virtual-POS payment page: the installation's PosKey, deciphered; empty
    // when missing or undecipherable. It goes into the payment page's address and nowhere else.
    QString POSKEY() const;

    bool LocalConnection() const { return m_localConnection; }
    // Stores the flag and reads both hosts once, which also derives the cipher key before
    // the login needs it.
    void setLocalConnection(bool local);

    // Host_Local when LocalConnection is set, otherwise Host; deciphered, empty when missing
    // or undecipherable. The service host is always the database host.
    QString HostName() const;
    QString ServisHost() const;
    // Deciphered port; VarsayilanPort when the key is missing or empty. Throws
    // std::invalid_argument (a conversion error) when the value is undecipherable or not a port
    // number.
    int Port() const;

    // Installation settings (section Kurulum). Missing: login mode 1 (customer), terminal 1,
    // empty user code. An invalid login mode or terminal number counts as missing.
    int GirisSekli() const;
    int TerminalNo() const;
    QString TerminalKullaniciKodu() const;

    // True when a non-empty Host or Host_Local is stored: the client then connects to SQL Server
    // over ODBC; otherwise it opens the embedded demo company.
    bool sunucuTanimli() const;

    // SQL Server connection from the deciphered values. nullopt when the host is empty or
    // undecipherable, or a stored user, password or database cannot be deciphered: the login
    // then fails with result 1. A bad port throws std::invalid_argument (see Port), which the
    // login turns into result 1 as well.
    std::optional<TConnectionSettings> baglantiAyarlari(const QString &applicationName) const;

    // Windows colour value (0x00BBGGRR) as a colour.
    static QColor windowsRengi(quint32 deger);

    // Company key of the build.
    QString CompanyBr = QStringLiteral(VELUNOR_COMPANY_KEY);
    QString CompanyWeb;
    bool GirisResmi = false;
    bool ZEQHost = false;
    QString Company;

    int EuroID = 2;
    int DolarID = 1;
    int StokDurum = 1;
    QString StokDurumCaption = QStringLiteral("STOK DURUMU");
    QString MesajBaslik = QStringLiteral("PIRENDO");

    // Theme of the main window.
    QString P_Skin = QStringLiteral("Caramel");
    QColor P_FormColor = windowsRengi(15397364);
    QColor P_FormTextColor = windowsRengi(0);
    QColor P_HeaderTextColor = windowsRengi(0);
    QColor P_TopBarTextColor = windowsRengi(0);
    QColor P_TopBarColorStart = windowsRengi(13674);
    QColor P_TopBarColorStop = windowsRengi(9554175);
    QColor P_TopBarButtonColorStart = windowsRengi(12578303);
    QColor P_TopBarButtonColorStop = windowsRengi(5421823);
    QColor P_NameBarColorStar = windowsRengi(14280684);
    QColor P_NameBarColorStop = windowsRengi(5672357);
    QColor P_NameBarTextColor = windowsRengi(1912888);
    QColor P_GridFirstColor = QColor(Qt::white);
    QColor P_GridNextColor = windowsRengi(0xB7FFFF);
    QColor P_GridCostCoulmn = windowsRengi(4366591);
    QColor P_GridKmpColor = windowsRengi(13041606);
    QColor P_GridActiveColor = windowsRengi(1912888);
    QColor P_GridActiveTextColor = QColor(Qt::white);
    QColor P_ComponentsFocusColor = windowsRengi(15921906);
    QColor P_GroupColor = windowsRengi(9869016);

    // Company settings, filled by the main window from tb_ayarlar after login.
    int SubeKodu = 0;
    int DepoKodu = 0;
    QString AktarimSirketi;
    QString IskKolon1;
    QString IskKolon2;
    QString IskKolon3;
    QString IskKolon4;
    QString IskKolon5;
    QString IskKolon6;
    QString IskKolon7;
    QString KmpIskontosu;
    QString CepIsk;
    bool SanalPos = false;
    QString SanalPosUrl;
    bool DovizVisible = false;
    bool IsHesapPassword = false;
    bool IsIrsaliye = false;
    bool FaturaKilit = false;
    QString FaturaMesaj;
    bool TumKilit = false;
    QString TumMesaj;
    bool IsSepetSorgu = false;
    bool IsPrintCheck = false;
    bool MinSiparisGelsin = false;
    bool IsPlasiyerChange = false;
    bool SiparisLimitAktif = false;
    double SiparisLimitTutar = 0;
    QString SiparisLimitMesaj;
    bool KargoLimitAktif = false;
    double KargoLimitTutar = 0;
    QString KargoLimitMesaj;
    bool Vade_UyariSistemi = false;
    double Vade_AltLimit = 0;
    int Vade_GecmisGun = 0;
    QString Vade_Mesaj;
    bool BakiyeTakibi = false;
    bool KalemNot = false;
    bool CokluCari = false;
    QString ProjeKodu;
    bool ProjeAktif = false;
    QString AktarimTipi;
    QString DekSeriNo;
    bool AktarimAktif = false;
    bool MuadilVarYok = false;
    bool EkrarKarartma = false;
    bool MuadilGelsin = false;

private:
    QString hostAnahtari() const;
    QString kurulumOku(const QString &key) const;
    std::optional<QString> cozulmus(const QString &enciphered) const;
    void istemciTakmaAdiYaz(const QString &aliasHost) const;

    QString m_ini;
    QString m_programKey;
    // As stored: enciphered.
    QString m_userName;
    QString m_password;
    QString m_database;
    QString m_emailPass;
    QString m_posKey;
    bool m_localConnection = false;
};

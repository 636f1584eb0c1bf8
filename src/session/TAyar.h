#pragma once
#include <QByteArray>
#include <QString>

class TConnection;
class TProperties;

// Company settings read from tb_ayarlar after login; created with the main window.
class TAyar
{
public:
    QString FirmaUnvan;            // the distributor's trade name (report heads)
    QString websiteadresi;
    QString katalogAdresi;         // external catalogue page (teccat_adres)
    QString SeriNo;                // document series of the waybill and order windows
    QString Versiyon;              // program version the company requires
    bool SeriOtomatik = false;
    bool MuhasebeOnay = false;
    bool Yaslandirma = false;
    bool SiparisUyarisi = false;
    int YaziHizi = 0;
    bool WebOem = false;
    int BannerSure = 0;            // banner and footer period in seconds
    int BannerTekrar = 0;
    bool FooterIsActive = false;
    int YYaziTekrar = 0;
    bool SiparisBakiyeGorunsun = false;
};

// Columns of tb_ayarlar that act on the main window itself rather than on a settings object.
struct TPencereAyarlari
{
    bool IsKatalog = false;   // ISKATALOG: tool button of the external catalogue shown
    QString KatalogName;      // KATALOG_NAME: that button's caption
    QString PrgBilgi;         // PRG_BILGI: status-bar panel 5
    bool MusteriIsim = false; // MUSTERIISIM = "E": customer-name bar
    bool YuruyenYazi = false; // YURUYENYAZI = "E": scrolling text and its timer
    QByteArray PosImage;      // POS_IMAGE: PNG of "Sanal Pos Duyuru"; empty when null
    bool AltBanner = false;   // ALTBANNER = "E": footer and its timer
    bool FiyatSekmesi = false; // FIYATSEKMESI = "E": price panel of the search page
    bool UstBanner = false;   // USTBANNER = "E": banner timer
    QString OemWebAdres;      // OEMWEB_ADRES when the database has it: the OEM price page
};

// "select * from tb_ayarlar": fills the company settings, the settings object's company part and
// the window columns from the first row. Without a row nothing changes and the result is false.
// A missing column raises the database error, as every read by name does.
bool ayarlariOku(TConnection &conn, TAyar &ayar, TProperties &ayarlar, TPencereAyarlari &pencere);

#pragma once
#include "catalogue/TAramaKurallari.h"
#include "catalogue/TCalismaSayfasi.h"
#include "catalogue/TKolonAyar.h"
#include "catalogue/TSirketProfili.h"
#include "server/RecordSet.h"
#include <QThreadPool>
#include <array>
#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QScrollArea;
class TAramaGridModel;
class TConnection;
class TProgramUser;
class TProperties;
class TDovizPaneli;
class TRecordSet;
class QPushButton;
class QToolButton;
class TGridModel;
class TResimDelegate;
class TYazarkenArama;
class QTimer;

// Which of the grid's three stock-state and three balance columns are shown; the equivalents
// window shows the same ones.
struct TDurumSutunlari
{
    std::array<bool, 3> durum{};
    std::array<bool, 3> bakiye{};
    bool operator==(const TDurumSutunlari &) const = default;
};

// The search page (tabArama): banners, legend of stock states, search criteria, the result
// grid with the OEM numbers, the scrolling line and the price panel. The search itself fills it.
class TAramaSayfasi : public TCalismaSayfasi
{
    Q_OBJECT
public:
    explicit TAramaSayfasi(QWidget *parent = nullptr);

    // Banner area: two pictures side by side, the arrows over its right end.
    QWidget *pnlBanner = nullptr;
    QLabel *imgBanner = nullptr;
    QLabel *imgBanner2 = nullptr;
    QToolButton *btnBannerIleri = nullptr;
    QToolButton *btnBannerGeri = nullptr;
    // Folds and unfolds the banners (checked: shown); there while the company shows banners.
    QToolButton *btnBannerKatla = nullptr;
    // Banners of the company (USTBANNER). Whether they are open is the user's: the fold button's
    // last choice, kept in the window's layout store; without one, open only on a screen of at
    // least BannerEkranYuksekligi lines, so on a laptop the results get the room.
    void setBannerGorunur(bool sirketIstiyor);
    bool bannerAcik() const;
    static constexpr int BannerEkranYuksekligi = 900;
    QWidget *pnlLejant = nullptr;
    TDovizPaneli *pnlDoviz = nullptr; // "Döviz Kurları": filled once the company settings are read
    QWidget *pnlKriter = nullptr;
    QScrollArea *scrKriter = nullptr; // holds pnlKriter
    QLineEdit *edtHizliArama = nullptr;
    QPushButton *btnBul = nullptr;
    QAction *actBul = nullptr; // "Bul": btnBul and the other features' searches
    QLabel *ledHaber = nullptr;     // scrolling line
    QLabel *lblKayitSiniri = nullptr; // "İlk 1.000 kayıt gösteriliyor (toplam N)" beside the result tabs
    QTableView *grdArama = nullptr;
    TAramaGridModel *grdAramaModel = nullptr;
    QComboBox *cmbMarka = nullptr;
    QComboBox *cmbAracMarka = nullptr;
    QComboBox *cmbModel = nullptr;
    QComboBox *cmbAna = nullptr;   // text: description, item data: value
    QComboBox *cmbAlt1 = nullptr;
    QComboBox *cmbAlt2 = nullptr;
    QComboBox *cmbDurum = nullptr;
    QCheckBox *chkKmp = nullptr;
    QCheckBox *chkYeni = nullptr;
    QCheckBox *chkLDYedek = nullptr;
    QLineEdit *edtMuadil = nullptr;      // hidden: set by the show-equivalents command
    QLineEdit *edtTamamlayici = nullptr; // hidden: set by the complementary-products window
    QLineEdit *edtOrjinalKodu = nullptr;
    QLineEdit *edtGrupKodu = nullptr;
    QPushButton *btnTemizle = nullptr;
    // List / catalogue view (tag 0 list, 1 catalogue); hidden unless the profile shows it.
    QPushButton *btnGorunum = nullptr;
    QPushButton *btnOnceki = nullptr;
    QLabel *lblTedarikci = nullptr;       // click: the brand picker
    QMenu *mnuArama = nullptr;
    // The result grid's menu, in its order. Hidden at start: "Tamamlayıcı Ürünleri Göster",
    // "Excel'e Aktar", "Stok Hareket" and the two order-balance items (shown by the company profile
    // and the rights).
    QAction *actTakipListesi = nullptr;
    QAction *actAlanAyarlari = nullptr;
    QAction *actResimGoster = nullptr;
    QAction *actMuadilGoster = nullptr;
    QAction *actTamamlayiciGoster = nullptr;
    QAction *actExcel = nullptr;
    QAction *actCariStokHareket = nullptr;
    QAction *actStokHareket = nullptr;
    QAction *actStokKoduKopyala = nullptr;
    QAction *actStokSiparisBakiye = nullptr;
    QAction *actCariSiparisBakiye = nullptr;

    // "OEM Numaraları" tab beside the result list.
    QLineEdit *edtOemStokKodu = nullptr;
    QLineEdit *edtOemStokAdi = nullptr;
    QTableView *grdOem = nullptr;
    TGridModel *grdOemModel = nullptr;

    // Features that live elsewhere; the main window fills them. A menu item whose hook is empty
    // is disabled.
    std::function<void(const QString &stokKodu)> sepeteEkle; // Enter / double click, origin "liste"
    std::function<void(const QString &stokKodu, const QString &stokAdi)> takipListesineEkle;
    std::function<void(const QString &stokKodu, const QString &stokAdi)> resimAc;
    std::function<void(const QString &muadilKod, const TDurumSutunlari &sutunlar)> muadilSiralama;
    std::function<void(const QString &stokKodu)> tamamlayicilar;
    std::function<void(const QString &stokKodu, const QString &stokAdi, bool cariBazda)> stokHareket;
    std::function<void(const QString &stokKodu)> stokSiparisBakiyeleri;
    std::function<void()> cariSiparisBakiyeleri;
    QPlainTextEdit *memBilgi = nullptr; // stock information text of the current row

    // Product information panel for a result row (-1: empty).
    void urunBilgisiGoster(int row);

    // The session the page searches in. Until this is called the page runs nothing.
    // sirket: the company key (profile rules of the search).
    void kur(TConnection &conn, const TProgramUser &user, const QString &sirket);
    // Embedded company file only: one cheap search on a connection of its own in the background,
    // so that the first real search finds the search engine warm. Does nothing on a server.
    void aramaIsit();
    // Waits for the warm-up (tests, benchmarks); true when it has finished.
    bool aramaIsitmaBekle(int ms = -1);
    // Connection re-test before each search (skipped when empty) and the activity clock's minutes.
    std::function<bool()> baglantiKontrol;
    std::function<int()> aktifDakika;
    // Hides the wait window; run at the end of every search, also when it fails.
    std::function<void()> beklemePenceresiGizle;
    // The basket page is on screen: a customer change reloads the basket there, not the search.
    std::function<bool()> sepetSayfasiAcik;
    // Results as you type: the search runs on its own after a pause in typing in the quick-search
    // box or the code boxes (off: only Enter searches). The user's choice is kept in the settings
    // file ([Arama] YazarkenAra E/H, YazarkenAraGecikme ms); kur() reads it.
    QCheckBox *chkYazarkenAra = nullptr; // "Yazarken ara"
    void setYazarkenAra(bool acik);
    bool yazarkenAra() const;
    int yazarkenGecikme = 150;
    // A typed search is logged (and enters the history) once its result has stood this long.
    int yazarkenKayitGecikme = 1500;
    // The typed search now (the pause timer's slot); tests and benchmarks call it directly.
    void yazarkenBul();
    TYazarkenArama *yazarken() const { return m_yazarken; }
    // Search procedure: "ap_Liste", or "ap_ListeNew" in the catalogue view.
    QString prosedur = QStringLiteral("ap_Liste");

    // Criteria as they stand in the controls.
    TAramaKriteri kriter() const;
    const TAramaGecmisi &gecmis() const { return m_gecmis; }
    const TRecordSet &sonuc() const;

    // List loading: supplier, vehicle brand and main group (at start-up), then the dependants.
    void listeleriYukle();
    void modelleriYukle();
    void altGruplariYukle();
    void altGrup2Yukle();
    QWidget *pnlIskonto = nullptr;  // price panel

    // Result state and the current row.
    bool sonucVar() const; // open and not empty
    int seciliSatir() const; // -1 without rows
    QString satirAlani(int row, const QString &alan) const;
    TDurumSutunlari durumSutunlari() const;
    // A price field's column is shown (the add-to-basket dialog's price rows follow the grid).
    bool fiyatKolonuGorunur(const QString &alan) const;

    // Discount captions of the grid and the product panel (ISK1NAME..ISK7NAME; empty keeps "İSK n").
    void iskontoAdlariniAyarla(const QStringList &adlar);
    // The company profile of the page (TSirketProfili::sec of the key given to kur).
    const TSirketProfili &profil() const { return m_profil; }
    // Shows or hides a criterion control together with its label; re-captions the label.
    void setKriterGorunur(QWidget *kontrol, bool gorunur);
    void setKriterEtiketi(QWidget *kontrol, const QString &etiket);
    QLabel *kriterEtiketi(QWidget *kontrol) const;
    // A legend entry by its text ("Stok Var", "Kritik Miktar", ...); null when there is none.
    QWidget *lejantOgesi(const QString &metin) const;

    // Colour of campaign rows, shown in the legend.
    void setKampanyaRengi(const QColor &renk);

    // Settings object: number of stock-state columns and the discount names of the column
    // settings. None: one state column and the default names.
    const TProperties *ayarlar = nullptr;

Q_SIGNALS:
    // The user's column settings were read and applied here (start-up and after "Kaydet"); the
    // other lists they control follow them.
    void kolonAyarlariOkundu(const TKolonAyarlari &ayar);
    // The search wants the work area to show this page and press "Arama".
    void sayfaIstendi();

public Q_SLOTS:
    void bul();              // actBul
    void oncekiArama();      // btnOnceki: steps back through the history
    void stokKoduKopyala();  // copies the focused cell as text
    void musteriDegisti();   // searches again, or clears when no criterion is set
    void temizle();          // F3
    void hizliAramaOdakla(); // Ctrl+F and the "Arama" button
    void resimGoster();      // Ctrl+R: picture of the selected product (filled by the pictures)
    void kolonAyarlariniUygula(); // the user's column settings onto the grid and the product panel
    void kolonAyarlariAc();       // "Alan Ayarları": the settings dialog, applied again after saving
    void sirketProfiliniUygula(); // the profile of the company key onto the page
    // Menu items by session: the export for office users (type 2), the two order-balance items for
    // representatives.
    void oturumOgeleriniGoster(const TProgramUser &user);
    void menuGuncelle();          // menu items follow their hooks
    void muadilleriGoster();      // Ctrl+D: searches the current row's equivalents group
    void tedarikciListesi();      // brand picker; a chosen brand runs the search
    void oemNumaralariGoster();   // fills the OEM tab for the current row
    void sepeteGonder();          // current row to the basket hook
    void gridCiftTiklandi(const QModelIndex &i);
    void btnGorunumClick();       // switches list and catalogue view and searches again
    // The complementary-products window's search: criteria cleared, searched with the list, emptied.
    void tamamlayiciAra(const QString &liste);
public:
    // The catalogue view's picture cells (null until the view was first switched).
    TResimDelegate *resimDelegate() const;
public Q_SLOTS:

protected:
    void showEvent(QShowEvent *e) override;


    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QLabel *m_lblKampanya = nullptr;
    std::array<QWidget *, 2> m_lejantMuadil{}; // in stock / not in stock
    TConnection *m_conn = nullptr;
    const TProgramUser *m_user = nullptr;
    QString m_sirket;
    TAramaGecmisi m_gecmis;
    QLabel *m_bilgiListeFiat = nullptr;
    std::array<QLabel *, 7> m_bilgiOran{};
    QLabel *m_bilgiNet = nullptr;
    QLabel *m_bilgiKdvliNet = nullptr;

    TSirketProfili m_profil;
    TResimDelegate *m_resimDelegate = nullptr;
    int m_satirYuksekligi = 22;
    QThreadPool m_isitma;
    bool m_bannerSirket = false;
    std::optional<bool> m_bannerSecim; // the user's fold choice, when he made one
    void bannerGuncelle();
    QHash<QString, QWidget *> m_lejant;

    void sayfayiGoster();
    // The result on the grid, the product panel and the row-cap note; the log row after it.
    void sonucuGoster(const TRecordSet &r);
    void aramayiKaydet(const TAramaKriteri &k, const TRecordSet &r);
    void yazarkenSonucu(quint64 no, const TRecordSet &r);
    void yazarkenBekleyenKaydet();
    TYazarkenArama *m_yazarken = nullptr;
    QTimer *m_tmrYazarken = nullptr;
    QTimer *m_tmrYazarkenKayit = nullptr;
    quint64 m_yazarkenNo = 0;      // the typed request whose answer is awaited
    TAramaKriteri m_yazarkenKriter; // its criteria
    TRecordSet m_yazarkenSonuc;     // its answer, logged when it stood long enough
    void bannerBoyutla();
    void muadilLejantiniGuncelle(bool muadilVarYok);
    void grdAramaMenusu();
    QWidget *oemSayfasi(QWidget *parent);
};

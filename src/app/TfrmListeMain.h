#pragma once
#include "app/Oturum.h"
#include "session/TAyar.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QVector>
#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QDialog;
class QLabel;
class QStackedWidget;
class QTimer;
class QToolBar;
class QToolButton;
class TAltBant;
class TDurumCubugu;
class TDurumPaneli;
class TModalIzleyici;
class TAramaSayfasi;
class TDataListeModul;
class TFinansSayfasi;
class TFormArkaplan;
class TKampanyaSayfasi;
class TKatalogSayfasi;
class TMusteriSecimi;
class TOemFiyatlarSayfasi;
class TPlasiyerSayfasi;
class TProgramUser;
class TProperties;
class TSatisDestekSayfasi;
class TSepetSayfasi;
class TSifreKasasi;
class TSunucuIcerigi;
class TSiparisSayfasi;
class TTemsilciKutusu;
class TStok;
class TStokSayfasi;
class TTaksitBandi;
class TWebSayfasi;

// The application's main window: toolbar of page buttons, the work area with the pages of the
// features, name bar, footer and status bar; the start-up after login, the company settings, the
// timers, the closing sequence and the layout store.
//
// The shared objects (settings, session user, data module) belong to the program block; the
// window works with references to them.
class TfrmListeMain : public QMainWindow
{
    Q_OBJECT
public:
    // The frame alone, with default settings and an empty session user of its own.
    // When the pages behind the search page are built: with the window, or once a login is
    // accepted (the program: the login window then comes up without waiting for a dozen pages
    // nobody sees before the login). Until then those page pointers are null.
    enum class Sayfalar { Hemen, GiristenSonra };

    explicit TfrmListeMain(QWidget *parent = nullptr);
    TfrmListeMain(TProperties &ayarlar, TProgramUser &kullanici, QWidget *parent = nullptr);
    TfrmListeMain(TProperties &ayarlar, TProgramUser &kullanici, Sayfalar sayfalar, QWidget *parent = nullptr);
    ~TfrmListeMain() override;

    // What the start-up needs besides settings and user, once the data module exists. The
    // backdrop and the credential store may be null (no dimming; the login then needs girisCalistir).
    void kur(TDataListeModul &dm, TMusteriSecimi &secim, TFormArkaplan *arkaplan = nullptr,
             TSifreKasasi *kasa = nullptr);

    // The login step of FormShow; by default the login window. Tests put their own login here.
    std::function<TGirisSonucu()> girisCalistir;

    // Start-up after the window is on screen: login, compulsory password change, first customer,
    // company settings, lists, presence, timers, version check. False when the program must end;
    // ProgramClose has run then.
    bool FormShow();
    // Builds the pages not built yet, with their stored layout; the accepted login calls it.
    void sayfalariKur();
    // Close request: the basket question or the exit question; true lets the window close.
    bool FormCloseQuery();
    void FormClose();
    // Timers, presence and connection stopped, layout stored. Runs once; later calls do nothing.
    void ProgramClose();

    // Company file and its number of stock items in the status bar; a negative count is unknown.
    void sirketBilgisiGoster(const QString &dosya, qint64 stokSayisi);
    // The working customer in the name bar and the status bar.
    void musteriGoster(const TProgramUser &kullanici);
    // Desktop alert of the order polling; a click shows the approval list.
    void PopupMessage(const QString &sMessage, int iCount);

    const TAyar &ayar() const { return m_ayar; }
    const TPencereAyarlari &pencereAyarlari() const { return m_pencereAyar; }
    bool girisYapildi() const { return m_girisYapildi; }
    // The application is in front (ActivePrg); the order polling reads it.
    bool programAktif() const { return m_programAktif; }
    // Time counted by tmrAktif as "hh:nn:ss", and its minutes (hours × 60 + minutes).
    QString aktifSure() const;
    int aktifDakika() const;
    // Alert sound of new orders (WAV), loaded for office users.
    const QByteArray &siparisSesi() const { return m_siparisSesi; }
    // Plays the order alert (the system beep where no sound device answers).
    void siparisSesiCal();
    // Wires pieces one feature builds and another uses (aging report, embedded browser).
    void ortakParcalariBagla();
    // Shows a page of the work area and marks its button.
    void sayfaGoster(QWidget *sayfa);
    // The add-to-basket entry: every product list calls it with "liste", the basket with "sepet".
    // True when a basket row was written; the basket page is reopened when it is shown.
    bool SepeteEkle(const QString &stokKodu, const QString &gonderimYeri);
    // The current-stock object (after login).
    TStok *stok() const { return m_stok.get(); }
    // Server messages, banners, footer, scrolling text and the request form (after kur).
    TSunucuIcerigi *icerik() const { return m_icerik; }

    // Toolbars and their buttons.
    QWidget *pnlUst = nullptr;
    QToolBar *tbrMain = nullptr;
    QToolBar *RzToolbar1 = nullptr;
    QToolBar *RzToolbar2 = nullptr;
    QToolBar *RzToolbar3 = nullptr;
    QToolBar *RzToolbar4 = nullptr;
    QToolBar *RzToolbar8 = nullptr; // holds the representative box
    TTemsilciKutusu *grpTemsilci = nullptr;
    QAction *btnSepet = nullptr;
    QAction *btnKampanya = nullptr;
    QAction *btnTaccat = nullptr;
    QAction *btnFinans = nullptr;
    QAction *btnStok = nullptr;
    QAction *btnSiparis = nullptr;
    QAction *btnArama = nullptr;
    QAction *btnKatalog = nullptr;
    QAction *btnPlasiyer = nullptr;
    QAction *btnSatisDestek = nullptr;
    QAction *btnOemFiyatlar = nullptr;
    QAction *btnSanalPos = nullptr;
    QAction *btnIstekSikayet = nullptr;
    QAction *btnHelp = nullptr;
    QAction *btnRemoteDesktop = nullptr;
    QAction *btnPasswordChange = nullptr;
    QAction *btnTakipDenetle = nullptr;
    QAction *RzToolButton1 = nullptr;
    QAction *btnVade = nullptr;

    QLabel *pnlMusteriAdi = nullptr;
    QStackedWidget *pgcWorkArea = nullptr;
    // Built with the window; the pages after it with the window or by sayfalariKur.
    TAramaSayfasi *tabArama = nullptr;
    TSepetSayfasi *tabSepet = nullptr;
    TSiparisSayfasi *tabSiparis = nullptr;
    TStokSayfasi *tabStok = nullptr;
    TKampanyaSayfasi *tabKampanya = nullptr;
    TFinansSayfasi *tabFinans = nullptr;
    TWebSayfasi *tabTeccat = nullptr;
    TKatalogSayfasi *tabKatalog = nullptr;
    TPlasiyerSayfasi *tabPlasiyer = nullptr;
    TSatisDestekSayfasi *tabSatisDestek = nullptr;
    TOemFiyatlarSayfasi *TabOemFiyatlar = nullptr;
    TWebSayfasi *tabOemWeb = nullptr;

    TAltBant *pnlFooter = nullptr;
    TTaksitBandi *pnlBanka = nullptr; // banks' instalment offers (one profile)

    // Status bar: 0 customer code, 1 name, 2 terminal, 3 price condition, 4 telephone, 5 PRG_BILGI.
    TDurumPaneli *stbPanel[6] = {};

    QTimer *tmrTakipListesi = nullptr;
    QTimer *tmrReklam = nullptr;
    QTimer *tmrReklam2 = nullptr;
    QTimer *tmrSiparisOnay = nullptr;
    QTimer *tmrYuruyenYazi = nullptr;
    QTimer *tmrBanner = nullptr;
    QTimer *tmrFooter = nullptr;
    QTimer *tmrAktif = nullptr;

    // Customer selection (wired by the program block).
    QAction *ackCariSecim = nullptr;         // Ctrl+1
    QAction *ackMusteriSepetSecim = nullptr; // Ctrl+B
    QAction *ackSepetSecim = nullptr;        // Ctrl+M
    QAction *ackTumSepetSecim = nullptr;     // Ctrl+N
    // Keys of the window.
    QAction *actTemizle = nullptr;       // F3
    QAction *actIskonto = nullptr;       // F12
    QAction *ackHizliArama = nullptr;    // Ctrl+F
    QAction *actSepet = nullptr;         // Ctrl+S
    QAction *actResim = nullptr;         // Ctrl+R
    QAction *actHesapMakinasi = nullptr; // Ctrl+H
    QAction *actFooter = nullptr;        // F11

    QLabel *lblStokSayisi() const;

public Q_SLOTS:
    void btnSepetClick();
    void btnKampanyaClick();
    void btnTaccatClick();
    void btnFinansClick();
    void btnStokClick();
    void btnSiparisClick();
    void btnAramaClick();
    void btnKatalogClick();
    void btnPlasiyerClick();
    void btnSatisDestekClick();
    void btnOemFiyatlarClick();
    void btnSanalPosClick();
    void btnIstekSikayetClick();
    void btnHelpClick();
    void btnRemoteDesktopClick();
    void btnPasswordChangeClick();
    void btnTakipDenetleClick();
    void RzToolButton1Click();
    void btnVadeClick();
    void actTemizleClick();
    void actIskontoClick();
    void actResimClick();
    void actHesapMakinasiClick();
    void actFooterClick();

    void tmrTakipListesiTimer();
    void tmrReklamTimer();
    void tmrReklam2Timer();
    void tmrSiparisOnayTimer();
    void tmrYuruyenYaziTimer();
    void tmrBannerTimer();
    void tmrFooterTimer();
    void tmrAktifTimer();

    void ActivePrg();
    void DeactivePrg();
    // A modal window opened or closed somewhere in the application.
    void ModalBegin(QWidget *pencere = nullptr);
    void ModalEnd();
    // Modal windows switch the backdrop only while this is on (order merging turns it off).
    void setModalIzleme(bool acik);

    void AppUserKontrol();
    // The order balances came back with rows: show them.
    void siparisBakiyeleriniGoster();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    // Only for the frame alone (default constructor).
    std::unique_ptr<TProperties> m_ozelAyarlar;
    std::unique_ptr<TProgramUser> m_ozelKullanici;
    std::unique_ptr<TStok> m_stok;

    TProperties *m_ayarlar;
    TProgramUser *m_kullanici;
    TDataListeModul *m_dm = nullptr;
    TMusteriSecimi *m_secim = nullptr;
    TFormArkaplan *m_arkaplan = nullptr;
    TSifreKasasi *m_kasa = nullptr;
    TSunucuIcerigi *m_icerik = nullptr;

    TAyar m_ayar;
    TPencereAyarlari m_pencereAyar;
    QActionGroup *m_sayfaDugmeleri = nullptr;
    QHash<QWidget *, QAction *> m_sayfaDugmesi; // page -> its button
    QAction *m_temsilciEylemi = nullptr; // grpTemsilci's place on RzToolbar8
    std::unique_ptr<TDurumCubugu> m_durum;
    QByteArray m_siparisSesi;
    class QSoundEffect *m_ses = nullptr;
    TModalIzleyici *m_modalIzleyici = nullptr;
    Sayfalar m_sayfalar = Sayfalar::Hemen;
    bool m_girisYapildi = false;
    bool m_sepetBaglandi = false;
    bool m_programAktif = false;
    bool m_kapandi = false;
    int m_aktifSaniye = 0;

    TfrmListeMain(std::unique_ptr<TProperties> ayarlar, std::unique_ptr<TProgramUser> kullanici, QWidget *parent);
    void olustur();
    void sayfalariOlustur();
    void aracCubuklari();
    void FormCreate();
    void basketKur();
    // The account side: statement, invoice detail, finance password, overdue control, due dates.
    void cariKur();
    void analizSayfalariniKur();
    void temaUygula();
    void yerlesimiOku();
    void yerlesimiYaz();

    bool oturumuBaslat(bool sifreZorunlu);
    void haklariUygula();
    void sirketAyarlariniOku();
    void temsilciKutusunuDoldur();
    void kilitUyarilari();
    void dugmeleriEsle();
    bool finansSifresi();
};

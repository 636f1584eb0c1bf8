#pragma once
#include "catalogue/TAramaKurallari.h"
#include "catalogue/TCalismaSayfasi.h"
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class TAramaGridModel;
class TConnection;
class TProgramUser;
class TProperties;
class TRecordSet;
class QPushButton;
class QToolButton;
class TGridModel;

// The search page (tabArama): banners, legend of stock states, search criteria, the result
// grid with the OEM numbers, the scrolling line and the price panel. The search itself fills it.
class TAramaSayfasi : public TCalismaSayfasi
{
    Q_OBJECT
public:
    explicit TAramaSayfasi(QWidget *parent = nullptr);

    // Banner area: two pictures side by side, arrows placed by the main window on resize.
    QWidget *pnlBanner = nullptr;
    QLabel *imgBanner = nullptr;
    QLabel *imgBanner2 = nullptr;
    QToolButton *btnBannerIleri = nullptr;
    QToolButton *btnBannerGeri = nullptr;
    QWidget *pnlLejant = nullptr;
    QWidget *pnlKriter = nullptr;
    QLineEdit *edtHizliArama = nullptr;
    QPushButton *btnBul = nullptr;
    QLabel *ledHaber = nullptr;     // scrolling line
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
    QPushButton *btnOnceki = nullptr;
    QMenu *mnuArama = nullptr;
    QPlainTextEdit *memBilgi = nullptr; // stock information text of the current row

    // Product information panel for a result row (-1: empty).
    void urunBilgisiGoster(int row);

    // The session the page searches in. Until this is called the page runs nothing.
    // sirket: the company key (profile rules of the search).
    void kur(TConnection &conn, const TProgramUser &user, const QString &sirket);
    // Connection re-test before each search (skipped when empty) and the activity clock's minutes.
    std::function<bool()> baglantiKontrol;
    std::function<int()> aktifDakika;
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

    // Colour of campaign rows, shown in the legend.
    void setKampanyaRengi(const QColor &renk);

    // Settings object: number of stock-state columns and the discount names of the column
    // settings. None: one state column and the default names.
    const TProperties *ayarlar = nullptr;

Q_SIGNALS:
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

protected:
    void showEvent(QShowEvent *e) override;

    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QLabel *m_lblKampanya = nullptr;
    TConnection *m_conn = nullptr;
    const TProgramUser *m_user = nullptr;
    QString m_sirket;
    TAramaGecmisi m_gecmis;
    QLabel *m_bilgiListeFiat = nullptr;
    std::array<QLabel *, 7> m_bilgiOran{};
    QLabel *m_bilgiNet = nullptr;
    QLabel *m_bilgiKdvliNet = nullptr;

    void sayfayiGoster();
};

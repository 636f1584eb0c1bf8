#pragma once
#include "server/GridModel.h"

#include <QHash>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

class QAction;
class QComboBox;
class QSpinBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class TConnection;

// One list of the stock, representatives' and sales-support pages: its controls on one line,
// the grid over one statement, a footer line and, for two-level lists, a detail level under it
// that shows the rows of the focused master row. "Getir"/"Yenile" replaces the rows with those
// of the statement run again with the parameters of the moment.
class TAnalizListesi : public QWidget
{
    Q_OBJECT
public:
    using TParametreler = std::vector<std::pair<QString, QVariant>>;

    TAnalizListesi(const char *ad, QWidget *parent = nullptr);

    // The wait window of the program (the main window puts the preloader here); shown while the
    // lists that ask for it run.
    static std::function<void()> beklemeBasla;
    static std::function<void()> beklemeBitti;

    // Controls line: a date box with its label, a labelled widget, the run button.
    QDateEdit *tarihKutusu(const char *ad, const QString &etiket, const QDate &deger);
    void kontrolEkle(const QString &etiket, QWidget *w);
    QPushButton *calistirmaDugmesi(const QString &metin = QStringLiteral("Getir"));
    // A month list "Ocak" … "Aralık" (values 1 to 12) starting on month `ilk`.
    QComboBox *aySecimi(const char *ad, const QString &etiket, int ilk);
    // Whole days, starting on `deger`.
    QSpinBox *gunKutusu(const char *ad, const QString &etiket, int deger);
    // The chosen item's value of a list (month number, representative code).
    static QVariant secilenDeger(const QComboBox *cmb);

    // The statement; its parameters come from `parametreler` at the moment of the run. A run
    // does nothing without a connection, or when `kontrol` says no.
    QString sql;
    std::function<TParametreler()> parametreler;
    std::function<bool()> kontrol;
    bool beklemePenceresi = false;
    // The rows as the grid shows them, made from those the statement returned (a list that
    // groups in the client); empty: shown as returned.
    std::function<TRecordSet(const TRecordSet &)> donustur;
    // Values shown as texts (SEVKTIPI "N" -> "NORMAL SEVK"), by field.
    QHash<QString, QHash<QString, QString>> degerMetinleri;

    // Detail level: its statement runs with the same parameters only when the master has rows.
    void detayKur(const QString &baslik, const QVector<TGridColumn> &kolonlar, const QString &anaAlan,
                  const QString &detayAlan, const QString &detaySql);

    // "Excel'e Aktar" in the grids' menu: the whole list (with the detail level expanded), or
    // with `seviye` the level that has the focus, one column per field.
    void exportKur(bool seviye = false);
    // The name the save dialog suggests (its suffix chooses the file type); empty: none.
    QString exportAdi;
    void setExportGorunur(bool gorunur);

    // Product lists: a double click on "Resim" of a product with a picture opens the picture
    // window, anywhere else (or Enter) the add-to-basket dialog for the row's stok_kodu.
    void urunListesiYap();
    std::function<void(const QString &stokKodu)> sepeteEkle;
    std::function<void(const QString &stokKodu, const QString &stokAdi)> resimAc;
    // Another double-click action on a row (row of the record set); the list is read again after it.
    std::function<void(int satir)> satirAc;
    // A double-click action that only shows something; the list stays as it is.
    std::function<void(int satir)> satirGoster;

    void setConnection(TConnection *conn) { m_conn = conn; }
    TConnection *connection() const { return m_conn; }

    QHBoxLayout *kontroller = nullptr;
    QPushButton *btnGetir = nullptr;
    QTableView *grd = nullptr;
    TGridModel *model = nullptr;
    QLabel *lblAltBilgi = nullptr;
    QLabel *lblDetay = nullptr;
    QTableView *grdDetay = nullptr;
    TGridModel *detayModel = nullptr; // every detail row; the view shows those of the focused master
    QMenu *mnu = nullptr;
    QAction *actExcel = nullptr;
    // Statements run so far (tests see that a detail statement was or was not run).
    int calistirilanKomut = 0;

    // The row of the record set under the focus, -1 when none.
    int odakSatiri() const;
    // The footer line as shown.
    QString altBilgi() const { return m_altBilgi; }

public Q_SLOTS:
    // Runs the statement(s); false when nothing ran.
    bool getir();
    void exceleAktar();
    void satirIstegi(int satir, int kolon);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    TRecordSet ac(const QString &sql, const TParametreler &p);
    TRecordSet metinleriUygula(const TRecordSet &rs) const;
    void altBilgiYaz();
    void detayFiltrele();

    TConnection *m_conn = nullptr;
    QSortFilterProxyModel *m_detayFiltre = nullptr;
    QString m_anaAlan, m_detayAlan, m_detaySql;
    QVector<TGridColumn> m_detayKolonlari;
    QString m_altBilgi;
    bool m_seviyeExport = false;
    bool m_urunListesi = false;
    bool m_sonOdakDetay = false; // the level the user worked in last (level export)
};

#pragma once
#include <QDate>
#include <QWidget>
#include <functional>

class QDateEdit;
class QPushButton;
class QTableView;
class TConnection;
class TGridAltligi;
class TGridModel;
class TProgramUser;
class TfrmTahsilat;

// "Tahsilat Listesi" (tabTahsil) of the representatives' page: the visits of a date range with
// what was collected, and the way into the visit and collection window.
class TTahsilatListesiSayfasi : public QWidget
{
    Q_OBJECT
public:
    explicit TTahsilatListesiSayfasi(QWidget *parent = nullptr);

    static const QString Baslik; // "Tahsilat Listesi"

    // The session's connection and user (after login).
    void kur(TConnection &conn, const TProgramUser &kullanici);

    // The aging report of the accounts work, handed to every window opened here ("Yaşlandirma").
    std::function<void(const QString &cariKod, double bakiye)> yaslandirmaRaporu;
    // Runs the window modally; tests replace it to drive the window. By default exec().
    std::function<void(TfrmTahsilat &)> pencereCalistir;

    QDateEdit *dtTahsilatBas = nullptr;
    QDateEdit *dtTahsilatBit = nullptr;
    QPushButton *btnTahsilatGetir = nullptr;
    QPushButton *btnTahsilatKayit = nullptr;
    QTableView *grdTahsilatListesi = nullptr;
    TGridModel *grdTahsilatListesiModel = nullptr;
    TGridAltligi *altlik = nullptr;
    QAction *actExcel = nullptr;

public Q_SLOTS:
    void btnTahsilatGetirClick();
    void btnTahsilatKayitClick();
    // Double click on a row: the window for that visit's customer and day.
    void grdTahsilatListesiDblClick(const QModelIndex &i);

private:
    TConnection *m_conn = nullptr;
    const TProgramUser *m_kullanici = nullptr;
    void pencereAc(const QString &cariKod, const QString &cariAdi, const QDate &gun);
};

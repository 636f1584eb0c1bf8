#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TConnection;
class TGridModel;
class TRecordSet;

// Movements of one item with the session customer ("Cari Bazda Stok Hareket").
class TfrmCariStokHareket : public QDialog
{
    Q_OBJECT
public:
    // dovizGizli: the company profile hides the VAT-included and currency columns.
    TfrmCariStokHareket(TConnection &conn, const QString &fStokKodu, const QString &fStokAdi, const QString &cariKodu,
                        const QString &cariAdi, bool dovizGizli, QWidget *parent = nullptr);

    QComboBox *cmbCariKodu = nullptr;
    QLineEdit *edtCariAdi = nullptr;
    QLineEdit *edtStokKodu = nullptr;
    QLineEdit *edtStokAdi = nullptr;
    QComboBox *cmbYil = nullptr;
    QTableView *grdHareket = nullptr;
    TGridModel *grdHareketModel = nullptr;
    QPushButton *btnTamam = nullptr;

public Q_SLOTS:
    void hareketleriGetir();
    void detayGoster(); // double click: the current row's details

private:
    TConnection &m_conn;
};

// "Stok Hareket Detay": one customer-based movement.
class TfrmStokHareketDetay : public QDialog
{
    Q_OBJECT
public:
    TfrmStokHareketDetay(const TRecordSet &hareket, int satir, QWidget *parent = nullptr);
    // The box of a caption ("Net Fiyat", "Sat. İsk.1 ", ...).
    QLineEdit *kutu(const QString &baslik) const;

private:
    QList<std::pair<QString, QLineEdit *>> m_kutular;
};

// All movements of one item in the branch ("Stok Hareket").
class TfrmStokHareket : public QDialog
{
    Q_OBJECT
public:
    TfrmStokHareket(TConnection &conn, const QString &fStokKodu, const QString &fStokAdi, int subeKodu,
                    QWidget *parent = nullptr);

    QLineEdit *edtStokKodu = nullptr;
    QLineEdit *edtStokAdi = nullptr;
    QComboBox *cmbYil = nullptr;
    QTableView *grdHareket = nullptr;
    TGridModel *grdHareketModel = nullptr;
    QLabel *lblGiris = nullptr;  // footer: sum of "Giriş Miktarı"
    QLabel *lblCikis = nullptr;  // footer: sum of "Çıkış Miktarı"
    QLabel *lblBakiye = nullptr; // footer under "Açıklama": sum of BAKIYE
    QPushButton *btnTamam = nullptr;

public Q_SLOTS:
    void hareketleriGetir();

private:
    TConnection &m_conn;
    int m_sube;
};

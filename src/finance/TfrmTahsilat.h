#pragma once
#include "finance/Tahsilat.h"

#include <QDate>
#include <QDialog>
#include <functional>

class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTableView;
class QToolButton;
class TConnection;
class TGridModel;
class TProgramUser;

// "Ziyaret / Tahsilat Formu": the visit of a customer on a day and the collections taken on it.
// Created for one use, shown modally and freed by its caller.
class TfrmTahsilat : public QDialog
{
    Q_OBJECT
public:
    TfrmTahsilat(TConnection &conn, const TProgramUser &kullanici, const QString &cariKodu, const QString &cariAdi,
                 const QDate &gun, QWidget *parent = nullptr);

    // The aging report for a customer with a positive balance; set by whoever opens the window.
    std::function<void(const QString &cariKod, double bakiye)> yaslandirmaRaporu;

    QLineEdit *edtCariKodu = nullptr;
    QLineEdit *edtCariAdi = nullptr;
    QPushButton *btnYaslandirma = nullptr;
    QDateTimeEdit *dtGirisTarih = nullptr;
    QDateTimeEdit *dtCikisTarih = nullptr;
    QToolButton *btnCikisSimdi = nullptr;
    QPlainTextEdit *mmNotlar = nullptr;
    QComboBox *cmbTahsilatSekli = nullptr;
    QDateEdit *dtVade = nullptr;
    QDoubleSpinBox *numTahsilatMiktari = nullptr;
    QLineEdit *edtNot = nullptr;
    QToolButton *btnKaydet = nullptr;
    QTableView *grdTahsilat = nullptr;
    TGridModel *grdTahsilatModel = nullptr;
    QAction *actKayitSil = nullptr;
    QStatusBar *stbDurum = nullptr;
    QLabel *stbPanel[7] = {};
    QPushButton *btnTamam = nullptr;

    // The visit row is new and not yet written.
    bool ziyaretYeni() const { return m_ziyaretYeni; }
    const Tahsilat::TZiyaret &ziyaret() const { return m_ziyaret; }

public Q_SLOTS:
    void FormShow();
    void cmbTahsilatSekliChange();
    void btnKaydetClick();
    void actKayitSilClick();
    void btnYaslandirmaClick();
    void done(int r) override;

protected:
    void showEvent(QShowEvent *e) override;

private:
    TConnection &m_conn;
    const TProgramUser &m_kullanici;
    QString m_cariKodu;
    QString m_cariAdi;
    QDate m_gun;
    Tahsilat::TZiyaret m_ziyaret;
    bool m_ziyaretYeni = false;
    bool m_ziyaretDegisti = false;
    bool m_listeAcik = false;
    bool m_gosterildi = false;
    bool m_kapandi = false;

    void girisiSifirla();
    void tahsilatlariListele();
    void kapanis();
};

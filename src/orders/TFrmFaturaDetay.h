#pragma once
#include "server/RecordSet.h"
#include <QDateTime>
#include <QDialog>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class TConnection;
class TGridModel;
class TRapor;

// "Fatura Detay": one ERP invoice or waybill of the customer, read-only, with its print.
class TFrmFaturaDetay : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmFaturaDetay(TConnection &conn, QWidget *parent = nullptr);

    // Handed over by the caller before the window is shown.
    QString FaturaNo;
    QString CariKodu;
    QDateTime fTarih;
    QString FCompanyBr; // company key: "Kalvo" shows "Kargom Nerede"
    QLineEdit *edtCariIsim = nullptr;

    // Where "Kargom Nerede" opens the tracking page; empty: the system browser.
    static std::function<void(QWidget *ebeveyn, const QString &adres)> kargoSayfasiAc;

    // Reads the document (the show handler); also called by exec().
    void FormShow();
    void btnBasimYapClick();
    void btnKargomNeredeClick();
    int exec() override;

    TRapor faturaRaporu() const;
    // The VAT rate(s) the document carries, "%20" or "%10 / %20": the lines' rates, or the rate of
    // the totals when the lines carry none.
    static QString kdvOranlari(const TRecordSet &satirlar, const TRecordSet &baslik);
    // Direction and document kind of the lines for a document type; false for other types.
    static bool satirParametreleri(const QString &ftirsip, QString &gckod, QString &bgtip);
    // The shipment tracking page: host, the last 6 characters of the number, the customer number.
    static QString kargoAdresi(const QString &host, const QString &belgeNo, const QString &musteriNo);

    TRecordSet qryFatura, qryFaturaSatir, qryFaturaEk;
    QTabWidget *pgcFatura = nullptr;
    QTableView *grdFaturaSatir = nullptr;
    TGridModel *grdFaturaSatirModel = nullptr;
    QComboBox *cmbTipi = nullptr;
    QPushButton *btnTamam = nullptr, *btnKargomNerede = nullptr, *btnBasimYap = nullptr;

    // The read-only boxes by the column they show (FATIRS_NO, TARIH, GENELTOPLAM, ...).
    QLineEdit *kutu(const QString &alan) const;

private:
    TConnection &m_conn;
    QHash<QString, QLineEdit *> m_kutular;
    bool m_gosterildi = false;
};

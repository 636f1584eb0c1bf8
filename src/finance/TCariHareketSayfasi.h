#pragma once
#include "server/RecordSet.h"
#include <QWidget>
#include <functional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;
class TConnection;
class TGridModel;
class TProgramUser;
class TRapor;

// "Cari Hareket": the session customer's account statement with its totals, its print, the
// previous year's print, the aging report and the invoice detail of an invoice row.
class TCariHareketSayfasi : public QWidget
{
    Q_OBJECT
public:
    explicit TCariHareketSayfasi(QWidget *parent = nullptr);
    void kur(TConnection &conn, TProgramUser &user);

    // Hooks the main window sets: the wait window, the customer-name panel's text, the company key.
    std::function<void()> beklemeGoster;
    std::function<void()> beklemeGizle;
    std::function<QString()> musteriAdi;
    QString companyBr;

    QTableView *grdCariHareket = nullptr;
    TGridModel *grdCariHareketModel = nullptr;
    QPushButton *btnCariHesap = nullptr;   // "Cari Hesap Getir"
    QPushButton *btnCariPrint = nullptr;   // "Cari Hesap Yazdır"
    QPushButton *btnYaslandirma = nullptr; // "Yaşlandırma Hesapla"
    QPushButton *btnOncekiSene = nullptr;  // "Önceki Sene "
    QLineEdit *numBorcToplami = nullptr;
    QLineEdit *numAlacakToplami = nullptr;
    QLineEdit *numBakiye = nullptr;
    QGroupBox *grpBakiye = nullptr;

    // Load: the statement of the session's customer, its totals, the focus on the last row.
    void btnCariHesapClick();
    // Clear: empty list, totals 0 (customer changed, or an empty statement).
    void temizle();
    void btnCariPrintClick();
    void btnOncekiSeneClick();
    void btnYaslandirmaClick();
    // Double click on a row: the invoice detail of a "B" or "C" row.
    void satirAc(int satir);

    bool yuklendi() const { return m_yuklendi; }
    double borcToplami() const;
    double alacakToplami() const;
    // The statement report as "Cari Hesap Yazdır" binds it (rows of the loaded statement).
    TRapor cariHesapRaporu() const;

private:
    void toplamlariHesapla();
    void musteriDegiskenleri(TRapor &r) const;
    TConnection *m_conn = nullptr;
    TProgramUser *m_user = nullptr;
    bool m_yuklendi = false;
};

#pragma once
// The lists of the Finance page's payment and document tabs and of the representatives' and
// office users' pages: pending documents, receipts, BA/BS, bank accounts, card-payment report.
#include "server/RecordSet.h"

#include <QDate>
#include <QObject>
#include <QWidget>

class QDateEdit;
class QPushButton;
class QTableView;
class TConnection;
class TGridAltligi;
class TGridModel;
class TProgramUser;

// "Beklemedeki Evrak Listesi": the customer's pending cheques and notes, read on "Getir".
class TBekleyenEvrakSayfasi : public QWidget
{
    Q_OBJECT
public:
    explicit TBekleyenEvrakSayfasi(QWidget *parent = nullptr);
    // After login: "Ciro Tarihi" for representatives (office users included), "Ciro Edilen" for
    // office users only.
    void kur(TConnection &conn, const TProgramUser &kullanici);

    QPushButton *btnGetir = nullptr;
    QTableView *grdEvrak = nullptr;
    TGridModel *grdEvrakModel = nullptr;
    TGridAltligi *altlik = nullptr;

public Q_SLOTS:
    void btnGetirClick();

private:
    TConnection *m_conn = nullptr;
    const TProgramUser *m_kullanici = nullptr;
    void sigdir();
};

// "Pos Makbuzları": the customer's card payments, read each time the tab is shown; the list then
// stands on its last row. "Sanal Pos Makbuz" (and a double click) previews the receipt of the
// current row, "Muafakatname" (one company profile only) its consent form.
class TPosMakbuzSayfasi : public QWidget
{
    Q_OBJECT
public:
    explicit TPosMakbuzSayfasi(QWidget *parent = nullptr);
    void kur(TConnection &conn, const TProgramUser &kullanici, const QString &sirketProfili);

    QTableView *grdMakbuz = nullptr;
    TGridModel *grdMakbuzModel = nullptr;
    QAction *actMakbuz = nullptr;      // "Sanal Pos Makbuz"
    QAction *actMuafakatname = nullptr; // "Muafakatname"

public Q_SLOTS:
    void listele();
    void makbuzYazdir();
    void muafakatnameYazdir();

protected:
    void showEvent(QShowEvent *e) override;

private:
    TConnection *m_conn = nullptr;
    const TProgramUser *m_kullanici = nullptr;
    // The list's current row as a record set standing on it; empty without rows.
    TRecordSet gecerliSatir() const;
    void yazdir(const QString &rapor);
};

// The one BA/BS query: the Finance tab and the sales-support tab show whatever ran last.
class TBabsSorgusu : public QObject
{
    Q_OBJECT
public:
    static TBabsSorgusu &ortak();
    // "EXEC ap_BABS :CARIKOD"; an empty code runs it for every customer (NULL).
    void calistir(TConnection &conn, const QString &cariKod);
    const TRecordSet &kayitlar() const { return m_kayitlar; }
Q_SIGNALS:
    void degisti();

private:
    TRecordSet m_kayitlar;
};

// "BA / BS" of the Finance page (the session's customer, read each time it is shown) or, with
// tumCariler, "BA - BS" of the sales-support page (every customer, on "Yenile", with export).
class TBabsSayfasi : public QWidget
{
    Q_OBJECT
public:
    explicit TBabsSayfasi(bool tumCariler, QWidget *parent = nullptr);
    void kur(TConnection &conn, const TProgramUser &kullanici);

    QPushButton *btnYenile = nullptr; // sales-support only
    QTableView *grdBabs = nullptr;
    TGridModel *grdBabsModel = nullptr;

public Q_SLOTS:
    void listele();

protected:
    void showEvent(QShowEvent *e) override;

private:
    bool m_tumCariler;
    TConnection *m_conn = nullptr;
    const TProgramUser *m_kullanici = nullptr;
};

// "Banka Hesapları": the distributor's bank accounts, read each time the tab is shown.
class TBankaHesaplariSayfasi : public QWidget
{
    Q_OBJECT
public:
    explicit TBankaHesaplariSayfasi(QWidget *parent = nullptr);
    void kur(TConnection &conn);

    QTableView *grdBanka = nullptr;
    TGridModel *grdBankaModel = nullptr;

public Q_SLOTS:
    void listele();

protected:
    void showEvent(QShowEvent *e) override;

private:
    TConnection *m_conn = nullptr;
};

// "Sanal POS Raporu" of the representatives' page: card payments of the representative's
// customers between two days, on "Getir", once logged in.
class TSanalPosRaporuSayfasi : public QWidget
{
    Q_OBJECT
public:
    explicit TSanalPosRaporuSayfasi(QWidget *parent = nullptr);
    void kur(TConnection &conn, const TProgramUser &kullanici);

    QDateEdit *dtBaslangic = nullptr;
    QDateEdit *dtBitis = nullptr;
    QPushButton *btnGetir = nullptr;
    QTableView *grdPlsSanalPOSView = nullptr;
    TGridModel *grdPlsSanalPOSModel = nullptr;

public Q_SLOTS:
    void btnGetirClick();

private:
    TConnection *m_conn = nullptr;
    const TProgramUser *m_kullanici = nullptr;
};

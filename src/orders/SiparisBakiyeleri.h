#pragma once
#include "SiparisDetayDurumu.h"
#include "server/RecordSet.h"

#include <QDialog>
#include <QWidget>

class QDateEdit;
class QLabel;
class QPushButton;
class QTableView;
class QTableWidget;
class TGridModel;

// Orders page tab "Sipariş Bakiyeleri": the working customer's open ERP order balances between
// two dates; representatives turn them into ship/cancel requests ("Sipariş İşlemleri").
class TSiparisBakiyeleriSayfasi : public QWidget
{
    Q_OBJECT
public:
    explicit TSiparisBakiyeleriSayfasi(QWidget *parent = nullptr);
    void kur(const TSiparisOrtami &ortam) { m_ortam = ortam; }

    QDateEdit *dtSipBas;
    QDateEdit *dtSipBit;
    QPushButton *btnSiparisGetir;
    QPushButton *btnSiparisIslem; // representatives only
    QTableView *grdSiparisBakiye;
    TGridModel *grdSiparisBakiyeModel;

public Q_SLOTS:
    void getir();
    void islemler();

protected:
    void showEvent(QShowEvent *e) override;

private:
    TSiparisOrtami m_ortam;
};

// Representatives' tab "Müşteri Sipariş Bakiyeleri": the open balances of the customers of the
// representative in charge (every customer when none).
class TMusteriSiparisBakiyeSayfasi : public QWidget
{
    Q_OBJECT
public:
    explicit TMusteriSiparisBakiyeSayfasi(QWidget *parent = nullptr);
    void kur(const TSiparisOrtami &ortam) { m_ortam = ortam; }

    QPushButton *btnSiparisBakiye;
    QTableView *grdMusteriSiparisBakiye;
    TGridModel *grdMusteriSiparisBakiyeModel;

public Q_SLOTS:
    void yenile();

private:
    TSiparisOrtami m_ortam;
};

// "Sipariş Bakiye İşlemleri": one row per listed balance; the rows given an action ("Sevk Et",
// "İptal Et") become open requests.
class TfrmSiparisBakiyeIslem : public QDialog
{
    Q_OBJECT
public:
    enum Kolon { Tarih, SiparisNo, StokKodu, StokAdi, UreticiKodu, Marka, Durumu, Bakiye, KalanMiktar, Islem, NetTutar };

    TfrmSiparisBakiyeIslem(const TSiparisOrtami &ortam, const TRecordSet &bakiyeler, bool bakiyeGorunur,
                           QWidget *parent = nullptr);

    QTableWidget *grdIslem;
    QLabel *lblSonuc;
    QPushButton *btnKaydet;
    QPushButton *btnIptal;

    // The action of a row: "", "SEVK" or "IPTAL".
    void islemSec(int satir, const QString &islem);
    QString islem(int satir) const;

public Q_SLOTS:
    void kaydet();

private:
    TSiparisOrtami m_ortam;
    void toplam();
};

// "Müşteri Sipariş Bakiyeleri" of one item over every customer (call for a stock code), and
// "Müşteri bazında sipariş bakiyeleri" of the working customer over all dates. Read only.
class TfrmMusteriSiparis : public QDialog
{
    Q_OBJECT
public:
    TfrmMusteriSiparis(const TSiparisOrtami &ortam, const QString &stokKodu, QWidget *parent = nullptr);
    TGridModel *model;
};

class TfrmMusteriSiparisCari : public QDialog
{
    Q_OBJECT
public:
    TfrmMusteriSiparisCari(const TSiparisOrtami &ortam, QWidget *parent = nullptr);
    TGridModel *model;
};

#pragma once
#include "SiparisDetayDurumu.h"
#include <QWidget>
#include <functional>

class QPushButton;
class QTableView;
class TGridModel;

// Sales-support tab "Sipariş Bakiye İşlemleri": the open ship/cancel requests of the
// representatives. A double click turns a "SEVK" request into the waybill window and an
// "IPTAL" request into the closing window, each loaded with the request's customer; "İşlemleri
// Kapat" closes every listed request.
class TSiparisBakiyeIslemSayfasi : public QWidget
{
    Q_OBJECT
public:
    explicit TSiparisBakiyeIslemSayfasi(QWidget *parent = nullptr);
    void kur(const TSiparisOrtami &ortam);

    QTableView *grdBakiyeIslem;
    TGridModel *grdBakiyeIslemModel;
    QPushButton *btnBakiyeIslem;
    QPushButton *btnIslemKapat;

    // What a request opens (the windows by default; tests record).
    std::function<void(const TSiparisOrtami &, const QString &cariKodu, QWidget *)> irsaliyeAc;
    std::function<void(const TSiparisOrtami &, const QString &cariKodu, QWidget *)> kapatmaAc;

public Q_SLOTS:
    void yenile();
    void islemleriKapat();
    void istegiAc(int satir);

protected:
    // The requests are read each time the tab comes up, as the other lists of the page are.
    void showEvent(QShowEvent *e) override;

private:
    TSiparisOrtami m_ortam;
};

// Sales-support tab "İşlemler": the waybill and the line closing windows.
class TSiparisIslemleriSayfasi : public QWidget
{
    Q_OBJECT
public:
    explicit TSiparisIslemleriSayfasi(QWidget *parent = nullptr);
    void kur(const TSiparisOrtami &ortam) { m_ortam = ortam; }

    QPushButton *btnSipToIrs;
    QPushButton *btnSiparisKapatma;

private:
    TSiparisOrtami m_ortam;
};

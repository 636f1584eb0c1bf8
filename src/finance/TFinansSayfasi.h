#pragma once
#include "catalogue/TCalismaSayfasi.h"

class QPushButton;
class TBabsSayfasi;
class TBankaHesaplariSayfasi;
class TBekleyenEvrakSayfasi;
class TPosMakbuzSayfasi;
class TSanalPosIslemSayfasi;
class TCariHareketSayfasi;

// The finance page (tabFinans): account movements, pending documents, virtual POS with its
// announcement, payments and receipts, BA/BS and the bank accounts.
class TFinansSayfasi : public TCalismaSayfasi
{
    Q_OBJECT
public:
    explicit TFinansSayfasi(QWidget *parent = nullptr);

    static const QString CariHareket;     // "Cari Hareket"
    static const QString BekleyenEvrak;   // "Beklemedeki Evrak Listesi"
    static const QString SanalPos;        // "Sanal Pos"
    static const QString SanalPosDuyuru;  // "Sanal Pos Duyuru"
    static const QString SanalPosIslem;   // "Sanal Pos İşlem"
    static const QString PosMakbuzlari;   // "Pos Makbuzları"

    TCariHareketSayfasi *tabCariHareket = nullptr;
    QPushButton *btnYaslandirma = nullptr; // "Yaşlandırma Hesapla"
    QLabel *imgPosDuyuru = nullptr;        // the company's announcement picture
    TBekleyenEvrakSayfasi *tabBekleyenEvrak = nullptr;
    TSanalPosIslemSayfasi *tabSanalPosIslem = nullptr;
    TPosMakbuzSayfasi *tabPosMakbuz = nullptr;
    TBabsSayfasi *tabBaBs = nullptr;
    TBankaHesaplariSayfasi *tabBankaHesaplari = nullptr;

    // The announcement picture of "Sanal Pos Duyuru" (PNG); false when it cannot be read.
    bool setPosResmi(const QByteArray &png);
};

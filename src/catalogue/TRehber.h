#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;
class TConnection;
class TBaseRehberForm;

// Lookup kinds, in this order.
enum class TRehberListType {
    rbCari,
    rbStok,
    rbPlsAcikSepet,
    rbTumAcikSepet,
    rbMusteriAcikSepet,
    rbBekleyenSip,
    rbMusteriSiparis,
    rbMuadil,
    rbTamamlayici,
    rbMusteri
};

// Factory of the generic lookup dialog.
class TRehber
{
public:
    // Shows the lookup of the kind modally; returns the chosen value, empty when nothing was chosen.
    // bZorunlu is the caller's business (what an empty choice means); the dialog does not use it.
    // sListKisit: condition lines ("and ..."), built by the caller with SqlText::quote.
    static QString RehberCreate(TConnection &conn, TRehberListType xRehber, bool bZorunlu,
                                const QStringList &sListKisit = {});

    // The dialog of a kind, built but not shown (RehberCreate shows it modally and frees it).
    // Without a parent the main window is taken, for its colour and for centring.
    static std::unique_ptr<TBaseRehberForm> RehberOlustur(TConnection &conn, TRehberListType xRehber,
                                                          const QStringList &sListKisit = {},
                                                          QWidget *parent = nullptr);

    // Tests of the callers: answers RehberCreate instead of the dialog. Empty restores the dialog.
    using Secici = std::function<QString(TRehberListType, const QStringList &kisit)>;
    static void setSecici(Secici secici);
};

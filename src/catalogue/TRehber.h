#pragma once
#include <QString>
#include <QStringList>

class TConnection;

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
    static QString RehberCreate(TConnection &conn, TRehberListType xRehber, bool bZorunlu,
                                const QStringList &sListKisit = {});
};

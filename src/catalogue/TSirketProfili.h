#pragma once
#include <QString>

class TAramaSayfasi;
class TProgramUser;

// The company profile chosen by the build's company key: re-captions, shows, hides and re-binds
// controls of the search page and its grid. A key that matches no profile changes nothing.
//
// uygula() does everything that lives on the search page; the flags below are for the windows
// that own the other controls.
class TSirketProfili
{
public:
    enum class Tur { Yok, Pirendo, Ostrem, Torvak, Selvik, Dorvin, Velkaro, Nexlo };

    Tur tur = Tur::Yok;
    QString ad; // the key as matched; empty for none

    // Other windows.
    bool stokHareketTip2 = false;      // "Stok Hareket" items shown to office sales-support users
    bool gorunumDegistirGorunur = false; // list/catalogue view switch
    bool siparisIslemleriGorunur = false; // order-operations button
    bool sepetSilGizli = false;        // basket-delete button hidden
    bool bugunGirenGizli = false;      // "Bugün Giren Ürünler" tab of the stock page hidden
    bool buyukSimgeler = false;        // stock-state icons from the large set
    QString kampanyaFiyatiAlani;       // result field of "KAMPANYA FIYATI"; empty: stays empty
    QString listeFiyatiAlani = QStringLiteral("LISTE_FIAT"); // result field of "LİSTE FİYATI"
    bool excelGorunur = false;         // "Excel'e Aktar" of the result grid

    // The profile of a company key (exact match); unknown keys give the empty profile.
    static TSirketProfili sec(const QString &sirketKodu);

    // Applies the profile to the search page for the session user (after the column settings).
    void uygula(TAramaSayfasi &sayfa, const TProgramUser &user) const;
};

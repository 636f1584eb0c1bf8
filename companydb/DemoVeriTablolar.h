/*
 * Plain data for the demo company: nested vectors of small structs holding string literals and
 * numbers, with no functions. Main groups hold part types, which hold name variants; vehicle makes
 * hold engines and models; regions hold cities, which hold districts. The rest are flat lists of
 * suppliers, part makers, names, company-name endings, streets, stock notes, ERP order lines and
 * watch-list rows. Every list is an inline const variable, so all translation units that include
 * the header share one definition. Entries point at one another only through code strings, such as
 * a maker's group codes or an ERP line's group, never through pointers.
 */
#pragma once
// Fixed lists behind the demo company: product groups and part names, part makers, suppliers,
// vehicles, regions and names. Only the demo data generator includes this file.
// Part makers and suppliers are invented; vehicle makes are the common car makes.
#include <vector>

namespace DemoVeri {

// One name a part type can be listed under, with an optional unit of its own.
struct TAdVaryant
{
    // The item name, written in upper-case Turkish as it is shown.
    const char *ad;
    // Only a few variants set it, such as "AKS KÖRÜĞÜ SETİ" as TAKIM under an ADET type or the
    // windscreen concentrate as LT under an ADET type; where it equals the type's unit, as in the
    // MTR04 variants, it changes nothing.
    const char *birim = nullptr; // null: the part type's unit
};

// A part type inside a main group: its name variants, price range, unit, order quantities, a
// weight and whether it fits every vehicle.
struct TParcaTuru
{
    // Every code in the list is the group code plus a two-digit number counted from 01, e.g.
    // "FRN06" inside "FRN".
    const char *kod;  // sub-group 1 code, begins with the main group's code
    const char *isim; // sub-group 1 name
    // One to six variants per type; the single-variant types, like "YAĞ FİLTRESİ", repeat the
    // type's own name.
    std::vector<TAdVaryant> adlar;
    // The lower bound is below the upper in every entry, from 15–180 for bulbs to 6000–28000 for
    // catalytic converters.
    double fiyatAlt, fiyatUst; // list price range in lira
    // The type's unit, one of ADET, TAKIM or LT in this list.
    const char *birim;
    // 1 for most types; the exceptions are 4 for spark plugs, 10 for bulbs and 2 for brake discs.
    int minSiparis;
    // In every entry it is a whole multiple of minSiparis, e.g. 40 for plugs with 4, 100 for bulbs
    // with 10, 2 for discs with 2.
    int koli;
    // A whole number from 1 to 5 in this list; only FRN01 has 5.
    int agirlik;
    // Set only on ELK06, FRN06, SGT05 and the three YAG types.
    bool genel; // fits every vehicle (fluids, bulbs): no vehicle on the item
};

// A main group: code, name, weight and its part types.
struct TAnaGrup
{
    // Three capital letters in every entry.
    const char *kod; // also the stock-code prefix
    const char *isim;
    // From 3 for YAG to 16 for FRN; the thirteen groups' weights add up to 112.
    int agirlik;
    // Three to seven types per group; MTR is the only one with seven.
    std::vector<TParcaTuru> turler;
};

// Main groups in code order: stock codes are generated group by group in this order.
inline const std::vector<TAnaGrup> anaGruplar = {
    {"AKS", "AKS VE RULMAN", 6, {
        {"AKS01", "AKS KAFASI", {{"AKS KAFASI DIŞ"}, {"AKS KAFASI İÇ"}, {"KOMPLE AKS SOL"}, {"KOMPLE AKS SAĞ"}}, 450, 3800, "ADET", 1, 4, 3, false},
        {"AKS02", "AKS KÖRÜĞÜ", {{"AKS KÖRÜĞÜ DIŞ"}, {"AKS KÖRÜĞÜ İÇ"}, {"AKS KÖRÜĞÜ SETİ", "TAKIM"}}, 60, 380, "ADET", 1, 20, 2, false},
        {"AKS03", "TEKER RULMANI", {{"ÖN TEKER RULMANI"}, {"ARKA TEKER RULMANI"}, {"ARKA BOTON RULMANI"}}, 250, 1600, "ADET", 1, 10, 3, false},
    }},
    {"AMR", "AMORTİSÖR VE SÜSPANSİYON", 10, {
        {"AMR01", "AMORTİSÖR", {{"ÖN AMORTİSÖR SOL"}, {"ÖN AMORTİSÖR SAĞ"}, {"ARKA AMORTİSÖR"}, {"ARKA AMORTİSÖR GAZLI"}}, 700, 4200, "ADET", 1, 2, 4, false},
        {"AMR02", "AMORTİSÖR TAKOZU", {{"ÖN AMORTİSÖR TAKOZU"}, {"ARKA AMORTİSÖR TAKOZU"}, {"AMORTİSÖR TOZ KÖRÜĞÜ"}}, 90, 650, "ADET", 1, 10, 2, false},
        {"AMR03", "HELEZON YAY", {{"ÖN HELEZON YAY"}, {"ARKA HELEZON YAY"}}, 400, 1800, "ADET", 1, 2, 2, false},
        {"AMR04", "SALINCAK VE ROTİL", {{"ÖN SALINCAK SOL"}, {"ÖN SALINCAK SAĞ"}, {"ROTİL"}, {"SALINCAK BURCU"}}, 150, 2200, "ADET", 1, 6, 3, false},
        {"AMR05", "Z ROT", {{"ÖN Z ROT SOL"}, {"ÖN Z ROT SAĞ"}, {"ARKA Z ROT"}}, 120, 600, "ADET", 1, 10, 2, false},
    }},
    {"DBR", "DEBRİYAJ", 6, {
        {"DBR01", "DEBRİYAJ SETİ", {{"DEBRİYAJ SETİ"}, {"DEBRİYAJ SETİ RULMANLI"}, {"DEBRİYAJ SETİ VOLANLI"}}, 1800, 9500, "TAKIM", 1, 2, 4, false},
        {"DBR02", "DEBRİYAJ RULMANI", {{"DEBRİYAJ RULMANI"}, {"DEBRİYAJ HİDROLİK RULMANI"}}, 300, 2200, "ADET", 1, 10, 2, false},
        {"DBR03", "DEBRİYAJ MERKEZİ", {{"DEBRİYAJ ÜST MERKEZİ"}, {"DEBRİYAJ ALT MERKEZİ"}, {"DEBRİYAJ TELİ"}}, 250, 1400, "ADET", 1, 6, 2, false},
        {"DBR04", "VOLANT", {{"ÇİFT KÜTLELİ VOLANT"}, {"VOLANT"}}, 3500, 16000, "ADET", 1, 1, 1, false},
    }},
    {"DRX", "DİREKSİYON", 6, {
        {"DRX01", "ROT BAŞI VE ROT MİLİ", {{"ROT BAŞI SOL"}, {"ROT BAŞI SAĞ"}, {"ROT MİLİ"}, {"ROT KÖRÜĞÜ"}}, 120, 900, "ADET", 1, 10, 4, false},
        {"DRX02", "DİREKSİYON KUTUSU", {{"DİREKSİYON KUTUSU"}, {"DİREKSİYON KUTUSU ELEKTRİKLİ"}}, 4500, 22000, "ADET", 1, 1, 1, false},
        {"DRX03", "DİREKSİYON POMPASI", {{"HİDROLİK DİREKSİYON POMPASI"}, {"DİREKSİYON POMPASI KASNAĞI"}}, 900, 9000, "ADET", 1, 1, 1, false},
    }},
    {"EGZ", "EGZOZ", 4, {
        {"EGZ01", "SUSTURUCU", {{"EGZOZ ARKA SUSTURUCU"}, {"EGZOZ ORTA SUSTURUCU"}, {"EGZOZ ÖN BORU"}}, 600, 3200, "ADET", 1, 1, 3, false},
        {"EGZ02", "KATALİTİK KONVERTÖR", {{"KATALİTİK KONVERTÖR"}, {"DPF PARTİKÜL FİLTRESİ"}}, 6000, 28000, "ADET", 1, 1, 1, false},
        {"EGZ03", "EGZOZ CONTA VE ASKI", {{"EGZOZ MANİFOLD CONTASI"}, {"EGZOZ ASKI LASTİĞİ"}, {"EGZOZ KELEPÇESİ"}}, 30, 250, "ADET", 1, 50, 2, false},
    }},
    {"ELK", "ELEKTRİK", 12, {
        {"ELK01", "ALTERNATÖR", {{"ALTERNATÖR"}, {"ALTERNATÖR 120A"}, {"ALTERNATÖR 150A"}}, 2800, 8500, "ADET", 1, 1, 2, false},
        {"ELK02", "MARŞ MOTORU", {{"MARŞ MOTORU"}, {"MARŞ MOTORU 1.4KW"}}, 2200, 7500, "ADET", 1, 1, 2, false},
        {"ELK03", "ATEŞLEME", {{"ATEŞLEME BOBİNİ"}, {"BUJİ KABLOSU TAKIMI", "TAKIM"}}, 350, 1900, "ADET", 1, 10, 2, false},
        {"ELK04", "BUJİ", {{"BUJİ"}, {"BUJİ İRİDYUM"}, {"KIZDIRMA BUJİSİ"}}, 60, 450, "ADET", 4, 40, 3, false},
        {"ELK05", "SENSÖR", {{"ABS SENSÖRÜ ÖN"}, {"ABS SENSÖRÜ ARKA"}, {"OKSİJEN SENSÖRÜ"}, {"KRANK SENSÖRÜ"}, {"EKSANTRİK SENSÖRÜ"}, {"HARARET MÜŞÜRÜ"}}, 150, 1800, "ADET", 1, 10, 4, false},
        {"ELK06", "AMPUL", {{"AMPUL H7 12V 55W"}, {"AMPUL H4 12V 60/55W"}, {"AMPUL H1 12V 55W"}, {"AMPUL P21W 12V"}, {"AMPUL W5W 12V"}}, 15, 180, "ADET", 10, 100, 1, true},
    }},
    {"FLT", "FİLTRE", 14, {
        {"FLT01", "YAĞ FİLTRESİ", {{"YAĞ FİLTRESİ"}}, 90, 450, "ADET", 1, 20, 4, false},
        {"FLT02", "HAVA FİLTRESİ", {{"HAVA FİLTRESİ"}}, 110, 600, "ADET", 1, 20, 4, false},
        {"FLT03", "YAKIT FİLTRESİ", {{"YAKIT FİLTRESİ"}, {"MAZOT FİLTRESİ"}}, 120, 900, "ADET", 1, 20, 3, false},
        {"FLT04", "POLEN FİLTRESİ", {{"POLEN FİLTRESİ"}, {"POLEN FİLTRESİ KARBONLU"}}, 90, 450, "ADET", 1, 20, 3, false},
        {"FLT05", "BAKIM SETİ", {{"BAKIM SETİ YAĞ HAVA POLEN"}}, 450, 1500, "TAKIM", 1, 6, 1, false},
    }},
    {"FRN", "FREN SİSTEMİ", 16, {
        {"FRN01", "FREN BALATASI", {{"ÖN FREN BALATASI"}, {"ARKA FREN BALATASI"}, {"ÖN FREN BALATASI FİŞLİ"}, {"ARKA PABUÇ BALATA"}}, 450, 2400, "TAKIM", 1, 10, 5, false},
        {"FRN02", "FREN DİSKİ", {{"ÖN FREN DİSKİ"}, {"ARKA FREN DİSKİ"}, {"ÖN FREN DİSKİ HAVALI"}}, 600, 3500, "ADET", 2, 2, 4, false},
        {"FRN03", "FREN KALİPERİ", {{"ÖN FREN KALİPERİ SOL"}, {"ÖN FREN KALİPERİ SAĞ"}, {"ARKA FREN KALİPERİ SOL"}, {"ARKA FREN KALİPERİ SAĞ"}}, 1200, 5500, "ADET", 1, 2, 2, false},
        {"FRN04", "FREN HORTUMU VE MERKEZİ", {{"ÖN FREN HORTUMU"}, {"ARKA FREN HORTUMU"}, {"FREN ANA MERKEZİ"}, {"ARKA FREN SİLİNDİRİ"}}, 90, 2500, "ADET", 1, 10, 2, false},
        {"FRN05", "EL FRENİ TELİ", {{"EL FRENİ TELİ SOL"}, {"EL FRENİ TELİ SAĞ"}, {"EL FRENİ TELİ ORTA"}}, 150, 700, "ADET", 1, 10, 2, false},
        {"FRN06", "FREN HİDROLİĞİ", {{"FREN HİDROLİĞİ DOT4 0.5 LT"}, {"FREN HİDROLİĞİ DOT4 1 LT"}, {"FREN HİDROLİĞİ DOT5.1 0.5 LT"}}, 90, 350, "LT", 1, 24, 1, true},
    }},
    {"KRS", "KAPORTA VE AYDINLATMA", 8, {
        {"KRS01", "FAR VE STOP", {{"FAR SOL"}, {"FAR SAĞ"}, {"STOP LAMBASI SOL"}, {"STOP LAMBASI SAĞ"}, {"SİS FARI SOL"}, {"SİS FARI SAĞ"}}, 450, 6500, "ADET", 1, 1, 4, false},
        {"KRS02", "AYNA", {{"DIŞ DİKİZ AYNASI SOL ELEKTRİKLİ"}, {"DIŞ DİKİZ AYNASI SAĞ ELEKTRİKLİ"}, {"AYNA CAMI SOL"}, {"AYNA CAMI SAĞ"}}, 200, 3200, "ADET", 1, 4, 2, false},
        {"KRS03", "TAMPON VE PANJUR", {{"ÖN TAMPON"}, {"ARKA TAMPON"}, {"ÖN PANJUR"}, {"TAMPON BAĞLANTI BRAKETİ"}}, 80, 4500, "ADET", 1, 1, 2, false},
        {"KRS04", "SİLECEK", {{"SİLECEK SÜPÜRGESİ TAKIMI", "TAKIM"}, {"ARKA SİLECEK SÜPÜRGESİ"}, {"SİLECEK MOTORU"}}, 150, 1800, "ADET", 1, 10, 2, false},
    }},
    {"MTR", "MOTOR", 14, {
        {"MTR01", "CONTA", {{"SİLİNDİR KAPAK CONTASI"}, {"ÜST TAKIM CONTA", "TAKIM"}, {"ALT TAKIM CONTA", "TAKIM"}, {"KARTER CONTASI"}, {"SUPAP KAPAK CONTASI"}}, 80, 2200, "ADET", 1, 10, 4, false},
        {"MTR02", "TRİGER", {{"TRİGER SETİ", "TAKIM"}, {"TRİGER SETİ DEVİRDAİMLİ", "TAKIM"}, {"TRİGER KAYIŞI"}, {"TRİGER GERGİ RULMANI"}, {"TRİGER ZİNCİR SETİ", "TAKIM"}}, 350, 6500, "ADET", 1, 4, 4, false},
        {"MTR03", "KAYIŞ", {{"V KAYIŞI"}, {"KANALLI KAYIŞ"}, {"ALTERNATÖR KAYIŞ GERGİSİ"}}, 90, 900, "ADET", 1, 20, 2, false},
        {"MTR04", "PİSTON VE YATAK", {{"PİSTON SEGMAN TAKIMI STD", "TAKIM"}, {"PİSTON SEGMAN TAKIMI 0.50", "TAKIM"}, {"KOL YATAĞI STD", "TAKIM"}, {"ANA YATAK STD", "TAKIM"}}, 900, 6500, "TAKIM", 1, 4, 2, false},
        {"MTR05", "MOTOR TAKOZU", {{"MOTOR TAKOZU SAĞ"}, {"MOTOR TAKOZU SOL"}, {"ŞANZIMAN TAKOZU"}, {"MOTOR TAKOZU ARKA"}}, 250, 1600, "ADET", 1, 6, 3, false},
        {"MTR06", "SUPAP VE EKSANTRİK", {{"EMME SUPABI"}, {"EGZOZ SUPABI"}, {"SUPAP İTECEĞİ"}, {"EKSANTRİK MİLİ"}}, 90, 5500, "ADET", 1, 10, 2, false},
        {"MTR07", "TURBO", {{"TURBO ŞARJ"}, {"TURBO HORTUMU"}, {"İNTERCOOLER"}}, 1200, 18000, "ADET", 1, 1, 1, false},
    }},
    {"SGT", "SOĞUTMA", 8, {
        {"SGT01", "RADYATÖR", {{"MOTOR SU RADYATÖRÜ"}, {"KALORİFER RADYATÖRÜ"}, {"KLİMA RADYATÖRÜ"}}, 900, 4500, "ADET", 1, 1, 3, false},
        {"SGT02", "DEVİRDAİM VE TERMOSTAT", {{"DEVİRDAİM POMPASI"}, {"TERMOSTAT"}, {"TERMOSTAT GÖVDESİ"}}, 250, 2200, "ADET", 1, 6, 3, false},
        {"SGT03", "RADYATÖR HORTUMU", {{"RADYATÖR ÜST HORTUMU"}, {"RADYATÖR ALT HORTUMU"}, {"KALORİFER HORTUMU"}}, 80, 600, "ADET", 1, 10, 2, false},
        {"SGT04", "FAN", {{"FAN MOTORU"}, {"FAN MÜŞÜRÜ"}, {"VİSKOZ FAN"}}, 200, 3500, "ADET", 1, 2, 2, false},
        {"SGT05", "ANTİFRİZ", {{"ANTİFRİZ KIRMIZI 1.5 LT"}, {"ANTİFRİZ KIRMIZI 3 LT"}, {"ANTİFRİZ MAVİ 1.5 LT"}, {"ANTİFRİZ MAVİ 3 LT"}}, 120, 450, "LT", 1, 12, 1, true},
    }},
    {"YAG", "YAĞ VE KİMYASAL", 3, {
        {"YAG01", "MOTOR YAĞI", {{"MOTOR YAĞI 5W-30 1 LT"}, {"MOTOR YAĞI 5W-30 4 LT"}, {"MOTOR YAĞI 5W-40 4 LT"}, {"MOTOR YAĞI 10W-40 4 LT"}, {"MOTOR YAĞI 0W-20 4 LT"}}, 200, 1600, "LT", 1, 6, 3, true},
        {"YAG02", "ŞANZIMAN YAĞI", {{"ŞANZIMAN YAĞI 75W-90 1 LT"}, {"OTOMATİK ŞANZIMAN YAĞI ATF 1 LT"}, {"DİFERANSİYEL YAĞI 80W-90 1 LT"}}, 180, 700, "LT", 1, 12, 2, true},
        {"YAG03", "KİMYASAL", {{"CAM SUYU KONSANTRE 1 LT", "LT"}, {"ENJEKTÖR TEMİZLEYİCİ 300 ML"}, {"GRES YAĞI 500 GR"}, {"PAS SÖKÜCÜ SPREY 400 ML"}}, 60, 300, "ADET", 1, 24, 1, true},
    }},
    {"YKT", "YAKIT SİSTEMİ", 5, {
        {"YKT01", "YAKIT POMPASI", {{"YAKIT POMPASI KOMPLE"}, {"YAKIT POMPASI MOTORU"}, {"YAKIT ŞAMANDIRASI"}}, 600, 5500, "ADET", 1, 2, 2, false},
        {"YKT02", "ENJEKTÖR", {{"ENJEKTÖR"}, {"ENJEKTÖR MEMESİ"}, {"ENJEKTÖR CONTA TAKIMI", "TAKIM"}}, 150, 9000, "ADET", 1, 4, 2, false},
        {"YKT03", "GAZ KELEBEĞİ VE EGR", {{"GAZ KELEBEĞİ GÖVDESİ"}, {"GAZ PEDALI SENSÖRLÜ"}, {"EGR VALFİ"}}, 1200, 7500, "ADET", 1, 2, 1, false},
    }},
};

// Sub-group 2: the vehicle class of the item.
struct TAltGrup2
{
    // Short ASCII code without Turkish letters.
    const char *kod;
    // Display name, with Turkish letters.
    const char *isim;
};
// Sorted by code; "BINEK" and "TICARI" are the same strings TModel::sinif holds, and no model
// carries "GENEL".
inline const std::vector<TAltGrup2> altGruplar2 = {
    {"BINEK", "BİNEK ARAÇ"},
    {"GENEL", "TÜM ARAÇLAR"},
    {"TICARI", "HAFİF TİCARİ ARAÇ"},
};

// A model of a vehicle make with its class and its years.
struct TModel
{
    // Model name, often with a generation mark such as "III" or a chassis code.
    const char *ad;
    const char *sinif; // BINEK or TICARI
    // First and last model year as a closed range; yilBas is never after yilBit in this list, and
    // models still made all share the same last year.
    int yilBas, yilBit;
};

// OEM number layouts, one per vehicle maker family.
enum TOemBicimi { OemVag, OemRenault, OemFiat, OemFord, OemOpel, OemToyota, OemHyundai, OemPsa, OemHonda, OemMercedes, OemBmw, OemNissan, OemBicimSayisi };

// A vehicle make: name, weight, price factor, OEM number layout, engines and models.
struct TAracMarka
{
    const char *ad;
    // From 3 for NISSAN to 14 for RENAULT.
    int agirlik;
    // From 0.85 for DACIA to 1.45 for BMW and MERCEDES-BENZ; FORD and OPEL sit at exactly 1.00.
    double fiyatCarpani;
    // Makes of one family share a layout: DACIA uses OemRenault, CITROEN and PEUGEOT OemPsa, KIA
    // OemHyundai, SKODA OemVag. OemBicimSayisi, last in the enum, equals 12, the number of
    // layouts, and no make uses it.
    TOemBicimi oem;
    // Engine names as plain strings, four to six per make.
    std::vector<const char *> motorlar;
    // Four models for KIA up to twelve for VOLKSWAGEN.
    std::vector<TModel> modeller;
};

// Sixteen makes, in alphabetical order of name.
inline const std::vector<TAracMarka> aracMarkalari = {
    {"BMW", 4, 1.45, OemBmw, {"316I", "318I", "320I", "316D", "318D", "320D"}, {
        {"1 SERİSİ F20", "BINEK", 2011, 2019}, {"3 SERİSİ E90", "BINEK", 2005, 2012}, {"3 SERİSİ F30", "BINEK", 2012, 2019},
        {"5 SERİSİ F10", "BINEK", 2010, 2017}, {"X1 E84", "BINEK", 2009, 2015}}},
    {"CITROEN", 5, 1.05, OemPsa, {"1.2 PURETECH", "1.6 VTI", "1.6 HDI", "1.5 BLUEHDI"}, {
        {"BERLINGO", "TICARI", 2008, 2024}, {"C-ELYSEE", "BINEK", 2012, 2024}, {"C3", "BINEK", 2009, 2024},
        {"C4", "BINEK", 2010, 2024}, {"JUMPY", "TICARI", 2007, 2024}, {"NEMO", "TICARI", 2008, 2017}}},
    {"DACIA", 6, 0.85, OemRenault, {"1.0 SCE", "0.9 TCE", "1.5 DCI", "1.6 MPI"}, {
        {"DOKKER", "TICARI", 2012, 2021}, {"DUSTER", "BINEK", 2010, 2024}, {"LODGY", "BINEK", 2012, 2022},
        {"LOGAN", "BINEK", 2012, 2024}, {"SANDERO", "BINEK", 2012, 2024}}},
    {"FIAT", 13, 0.90, OemFiat, {"1.3 MULTIJET", "1.4 FIRE", "1.6 MULTIJET", "1.4 T-JET", "1.0 FIREFLY"}, {
        {"ALBEA", "BINEK", 2002, 2012}, {"DOBLO II", "TICARI", 2010, 2022}, {"DUCATO III", "TICARI", 2006, 2024},
        {"EGEA", "BINEK", 2015, 2024}, {"FIORINO III", "TICARI", 2008, 2024}, {"LINEA", "BINEK", 2007, 2015},
        {"PALIO", "BINEK", 1998, 2012}, {"PUNTO EVO", "BINEK", 2009, 2015}}},
    {"FORD", 11, 1.00, OemFord, {"1.0 ECOBOOST", "1.5 TDCI", "1.6 TDCI", "1.6 TI-VCT", "2.0 TDCI", "2.2 TDCI"}, {
        {"CONNECT II", "TICARI", 2013, 2024}, {"COURIER", "TICARI", 2014, 2024}, {"CUSTOM", "TICARI", 2012, 2024},
        {"FIESTA VI", "BINEK", 2008, 2017}, {"FOCUS II", "BINEK", 2004, 2011}, {"FOCUS III", "BINEK", 2011, 2018},
        {"FOCUS IV", "BINEK", 2018, 2024}, {"KUGA II", "BINEK", 2012, 2019}, {"MONDEO IV", "BINEK", 2007, 2014},
        {"TRANSIT V", "TICARI", 2006, 2014}}},
    {"HONDA", 4, 1.15, OemHonda, {"1.4 I-VTEC", "1.5 I-VTEC", "1.6 I-DTEC", "1.8 I-VTEC"}, {
        {"CITY", "BINEK", 2008, 2014}, {"CIVIC FB7", "BINEK", 2012, 2016}, {"CIVIC FC5", "BINEK", 2016, 2021},
        {"CIVIC FD6", "BINEK", 2006, 2011}, {"CR-V", "BINEK", 2012, 2024}, {"JAZZ", "BINEK", 2008, 2020}}},
    {"HYUNDAI", 7, 0.95, OemHyundai, {"1.2 MPI", "1.4 MPI", "1.4 CRDI", "1.6 CRDI", "1.6 GDI"}, {
        {"ACCENT BLUE", "BINEK", 2011, 2019}, {"ELANTRA", "BINEK", 2011, 2024}, {"H-1", "TICARI", 2008, 2021},
        {"I20", "BINEK", 2008, 2024}, {"I30", "BINEK", 2007, 2024}, {"TUCSON", "BINEK", 2015, 2024}}},
    {"KIA", 4, 0.95, OemHyundai, {"1.2", "1.4 CVVT", "1.4 CRDI", "1.6 CRDI"}, {
        {"CEED", "BINEK", 2012, 2024}, {"PICANTO", "BINEK", 2011, 2024}, {"RIO", "BINEK", 2011, 2024},
        {"SPORTAGE", "BINEK", 2010, 2024}}},
    {"MERCEDES-BENZ", 5, 1.45, OemMercedes, {"1.6", "2.0", "1.8 KOMPRESSOR", "2.1 CDI", "2.2 CDI"}, {
        {"A-SERİSİ W176", "BINEK", 2012, 2018}, {"C-SERİSİ W204", "BINEK", 2007, 2014}, {"C-SERİSİ W205", "BINEK", 2014, 2021},
        {"E-SERİSİ W212", "BINEK", 2009, 2016}, {"SPRINTER 906", "TICARI", 2006, 2018}, {"VITO W447", "TICARI", 2014, 2024},
        {"VITO W639", "TICARI", 2003, 2014}}},
    {"NISSAN", 3, 1.05, OemNissan, {"1.2 DIG-T", "1.5 DCI", "1.6", "1.6 DCI"}, {
        {"JUKE", "BINEK", 2010, 2019}, {"MICRA K12", "BINEK", 2003, 2010}, {"NAVARA D40", "TICARI", 2005, 2015},
        {"QASHQAI J10", "BINEK", 2007, 2013}, {"QASHQAI J11", "BINEK", 2013, 2021}}},
    {"OPEL", 8, 1.00, OemOpel, {"1.2", "1.4", "1.6", "1.3 CDTI", "1.6 CDTI", "1.7 CDTI"}, {
        {"ASTRA H", "BINEK", 2004, 2010}, {"ASTRA J", "BINEK", 2009, 2015}, {"ASTRA K", "BINEK", 2015, 2021},
        {"COMBO D", "TICARI", 2011, 2018}, {"CORSA D", "BINEK", 2006, 2014}, {"CORSA E", "BINEK", 2014, 2019},
        {"INSIGNIA A", "BINEK", 2008, 2017}, {"VECTRA C", "BINEK", 2002, 2008}}},
    {"PEUGEOT", 6, 1.05, OemPsa, {"1.2 VTI", "1.6 VTI", "1.4 HDI", "1.6 HDI", "1.5 BLUEHDI"}, {
        {"208", "BINEK", 2012, 2024}, {"301", "BINEK", 2012, 2020}, {"308", "BINEK", 2007, 2024},
        {"3008", "BINEK", 2009, 2024}, {"508", "BINEK", 2011, 2024}, {"BOXER", "TICARI", 2006, 2024},
        {"PARTNER", "TICARI", 2008, 2024}}},
    {"RENAULT", 14, 0.95, OemRenault, {"1.2 16V", "0.9 TCE", "1.3 TCE", "1.5 DCI", "1.6 16V"}, {
        {"CLIO III", "BINEK", 2005, 2012}, {"CLIO IV", "BINEK", 2012, 2019}, {"CLIO V", "BINEK", 2019, 2024},
        {"FLUENCE", "BINEK", 2010, 2016}, {"KANGOO II", "TICARI", 2008, 2021}, {"MASTER III", "TICARI", 2010, 2024},
        {"MEGANE III", "BINEK", 2008, 2016}, {"MEGANE IV", "BINEK", 2016, 2024}, {"SYMBOL", "BINEK", 2008, 2020},
        {"TALISMAN", "BINEK", 2015, 2022}, {"TRAFIC III", "TICARI", 2014, 2024}}},
    {"SKODA", 4, 1.05, OemVag, {"1.2 TSI", "1.4 TSI", "1.6 TDI", "2.0 TDI"}, {
        {"FABIA III", "BINEK", 2014, 2021}, {"OCTAVIA II", "BINEK", 2004, 2013}, {"OCTAVIA III", "BINEK", 2013, 2020},
        {"RAPID", "BINEK", 2012, 2019}, {"SUPERB II", "BINEK", 2008, 2015}}},
    {"TOYOTA", 8, 1.10, OemToyota, {"1.33 VVT-I", "1.4 D-4D", "1.6 VVT-I", "1.8 HYBRID", "2.4 D-4D"}, {
        {"AURIS", "BINEK", 2007, 2018}, {"C-HR", "BINEK", 2016, 2024}, {"COROLLA E150", "BINEK", 2007, 2013},
        {"COROLLA E170", "BINEK", 2013, 2019}, {"COROLLA E210", "BINEK", 2019, 2024}, {"HILUX", "TICARI", 2015, 2024},
        {"YARIS III", "BINEK", 2011, 2020}}},
    {"VOLKSWAGEN", 12, 1.15, OemVag, {"1.0 TSI", "1.2 TSI", "1.4 TSI", "1.6 TDI", "2.0 TDI"}, {
        {"CADDY III", "TICARI", 2004, 2020}, {"CADDY V", "TICARI", 2020, 2024}, {"GOLF VI", "BINEK", 2008, 2012},
        {"GOLF VII", "BINEK", 2012, 2020}, {"GOLF VIII", "BINEK", 2020, 2024}, {"JETTA VI", "BINEK", 2010, 2018},
        {"PASSAT B7", "BINEK", 2010, 2014}, {"PASSAT B8", "BINEK", 2014, 2023}, {"POLO V", "BINEK", 2009, 2017},
        {"TIGUAN II", "BINEK", 2016, 2024}, {"TRANSPORTER T5", "TICARI", 2003, 2015}, {"TRANSPORTER T6", "TICARI", 2015, 2024}}},
};

// A supplier: code, trade name, city and phone number.
struct TTedarikci
{
    // "T" plus three digits, running T001 to T008 in list order.
    const char *kod;
    const char *ad;
    const char *il;
    // Phone number with its area code first, spaced in groups.
    const char *tel;
};

// Eight suppliers, each in a different city.
inline const std::vector<TTedarikci> tedarikciler = {
    {"T001", "ANADOLU OTO YEDEK PARÇA DIŞ TİC. A.Ş.", "İSTANBUL", "0216 410 20 30"},
    {"T002", "MARMARA OTOMOTİV İTHALAT LTD. ŞTİ.", "KOCAELİ", "0262 331 44 10"},
    {"T003", "EGE PARÇA SANAYİ VE TİC. A.Ş.", "İZMİR", "0232 478 12 00"},
    {"T004", "BAŞKENT OTOMOTİV DAĞITIM A.Ş.", "ANKARA", "0312 354 60 70"},
    {"T005", "ÇUKUROVA YEDEK PARÇA TİC. LTD. ŞTİ.", "ADANA", "0322 346 18 19"},
    {"T006", "KARADENİZ OTO İTHALAT A.Ş.", "SAMSUN", "0362 266 25 25"},
    {"T007", "BURSA OTOMOTİV YAN SANAYİ A.Ş.", "BURSA", "0224 243 90 91"},
    {"T008", "TRAKYA OTO PARÇA LTD. ŞTİ.", "TEKİRDAĞ", "0282 654 33 22"},
};

// Manufacturer code layouts of the part makers.
enum TUreticiBicimi { UrtHarfBes, UrtBoslukluOn, UrtNoktali, UrtKisaltma, UrtAltiRakam, UrtHarfDort, UrtTireli, UrtBicimSayisi };

// A part maker: name, code letter, country, buying currency, price factor, manufacturer-code
// layout and the main groups it supplies.
struct TParcaMarka
{
    const char *ad;
    // The letters rise in list order from A to Z, with some letters unused.
    char harf; // ends the maker's stock codes; unique
    // Country name in upper-case Turkish.
    const char *ulke;
    // Every TÜRKİYE maker buys in lira; the others use 1 or 2.
    int doviz; // buying currency: 0 lira, 1 dollar, 2 euro
    // From 0.70 for YELKOR to 1.35 for ULVERA.
    double fiyatCarpani;
    // Seven layouts (UrtBicimSayisi equals 7), each shared by several makers; none uses
    // UrtBicimSayisi itself.
    TUreticiBicimi uretici;
    // Three-letter main-group codes separated by single spaces, four or five per maker, each of
    // them present in anaGruplar.
    const char *gruplar; // main groups the maker supplies
};

// In letter order, so that a family's codes come out sorted.
inline const std::vector<TParcaMarka> parcaMarkalari = {
    {"AKSENTO", 'A', "TÜRKİYE", 0, 0.85, UrtHarfBes, "FRN AMR DRX AKS"},
    {"BORVENTA", 'B', "ALMANYA", 2, 1.30, UrtBoslukluOn, "FRN FLT MTR ELK SGT"},
    {"CELTRAX", 'C', "İTALYA", 2, 1.15, UrtNoktali, "FRN DBR AMR KRS"},
    {"DORNEL", 'D', "TÜRKİYE", 0, 0.80, UrtKisaltma, "FLT MTR EGZ YKT"},
    {"EKSORA", 'E', "İSPANYA", 2, 1.05, UrtAltiRakam, "ELK SGT KRS YKT"},
    {"FERVIN", 'F', "ALMANYA", 2, 1.25, UrtHarfDort, "AMR DRX AKS MTR"},
    {"GALVORA", 'G', "JAPONYA", 1, 1.20, UrtTireli, "ELK FLT MTR YKT"},
    {"HORVEKS", 'H', "POLONYA", 2, 0.95, UrtHarfBes, "FRN FLT SGT EGZ"},
    {"KARVELO", 'K', "TÜRKİYE", 0, 0.75, UrtKisaltma, "FRN DBR AMR AKS DRX"},
    {"LUNDRA", 'L', "İSVEÇ", 2, 1.20, UrtBoslukluOn, "MTR DBR SGT YAG"},
    {"MERVAX", 'M', "KORE", 1, 0.95, UrtTireli, "FLT ELK SGT AMR"},
    {"NORVEK", 'N', "TÜRKİYE", 0, 0.80, UrtAltiRakam, "EGZ KRS YAG ELK"},
    {"OKTARA", 'O', "FRANSA", 2, 1.10, UrtNoktali, "DBR FRN ELK YAG"},
    {"PELORA", 'P', "TAYVAN", 1, 0.85, UrtHarfDort, "KRS ELK SGT FLT"},
    {"RENKAS", 'R', "TÜRKİYE", 0, 0.78, UrtHarfBes, "AKS AMR DRX MTR"},
    {"SERVANO", 'S', "İTALYA", 2, 1.05, UrtNoktali, "FLT YKT MTR EGZ"},
    {"TORKAN", 'T', "TÜRKİYE", 0, 0.82, UrtKisaltma, "MTR DBR FRN YKT"},
    {"ULVERA", 'U', "ALMANYA", 2, 1.35, UrtBoslukluOn, "YAG FLT SGT DBR"},
    {"VESTRA", 'V', "HOLLANDA", 2, 1.10, UrtAltiRakam, "AMR AKS DRX KRS"},
    {"YELKOR", 'Y', "ÇİN", 1, 0.70, UrtTireli, "ELK KRS FRN AMR"},
    {"ZEMPA", 'Z', "TÜRKİYE", 0, 0.72, UrtHarfDort, "YAG SGT EGZ FLT"},
};

// A city entry: province, phone area code, plate code and districts.
struct TSehir
{
    // İSTANBUL appears twice, once for each area code (212 and 216) with different districts, so
    // the province name alone does not pick one entry.
    const char *il;
    // Three digits without the leading zero, e.g. "312".
    const char *alanKodu;
    // Two digits kept as text so the leading zero stays, e.g. "06".
    const char *plaka;
    // Two to five districts per city.
    std::vector<const char *> ilceler;
};

// A region: two-digit code, name, weight and its cities.
struct TBolge
{
    // "01" to "07", in list order.
    const char *kod;
    const char *ad;
    // 30, 16, 16, 14, 10, 7 and 7: the seven weights add up to 100.
    int agirlik;
    std::vector<TSehir> sehirler;
};

// Seven regions with three to six cities each.
inline const std::vector<TBolge> bolgeler = {
    {"01", "MARMARA", 30, {
        {"İSTANBUL", "212", "34", {"BAYRAMPAŞA", "BAĞCILAR", "ESENYURT", "BAŞAKŞEHİR", "GÜNGÖREN"}},
        {"İSTANBUL", "216", "34", {"ÜMRANİYE", "KARTAL", "MALTEPE", "PENDİK", "KADIKÖY"}},
        {"KOCAELİ", "262", "41", {"İZMİT", "GEBZE", "DARICA", "KÖRFEZ"}},
        {"BURSA", "224", "16", {"NİLÜFER", "OSMANGAZİ", "YILDIRIM", "İNEGÖL"}},
        {"TEKİRDAĞ", "282", "59", {"ÇORLU", "SÜLEYMANPAŞA", "ÇERKEZKÖY"}},
        {"SAKARYA", "264", "54", {"ADAPAZARI", "SERDİVAN", "HENDEK"}}}},
    {"02", "EGE", 16, {
        {"İZMİR", "232", "35", {"BORNOVA", "KARABAĞLAR", "ÇİĞLİ", "TORBALI", "BUCA"}},
        {"MANİSA", "236", "45", {"YUNUSEMRE", "ŞEHZADELER", "TURGUTLU", "AKHİSAR"}},
        {"AYDIN", "256", "09", {"EFELER", "NAZİLLİ", "SÖKE"}},
        {"DENİZLİ", "258", "20", {"MERKEZEFENDİ", "PAMUKKALE"}},
        {"MUĞLA", "252", "48", {"MENTEŞE", "FETHİYE", "BODRUM"}}}},
    {"03", "İÇ ANADOLU", 16, {
        {"ANKARA", "312", "06", {"YENİMAHALLE", "ETİMESGUT", "SİNCAN", "KEÇİÖREN", "ÇANKAYA"}},
        {"KONYA", "332", "42", {"SELÇUKLU", "KARATAY", "MERAM"}},
        {"KAYSERİ", "352", "38", {"MELİKGAZİ", "KOCASİNAN", "TALAS"}},
        {"ESKİŞEHİR", "222", "26", {"ODUNPAZARI", "TEPEBAŞI"}}}},
    {"04", "AKDENİZ", 14, {
        {"ANTALYA", "242", "07", {"KEPEZ", "MURATPAŞA", "ALANYA", "MANAVGAT"}},
        {"ADANA", "322", "01", {"SEYHAN", "YÜREĞİR", "ÇUKUROVA"}},
        {"MERSİN", "324", "33", {"AKDENİZ", "TARSUS", "TOROSLAR", "YENİŞEHİR"}},
        {"HATAY", "326", "31", {"ANTAKYA", "İSKENDERUN", "DÖRTYOL"}}}},
    {"05", "KARADENİZ", 10, {
        {"SAMSUN", "362", "55", {"İLKADIM", "ATAKUM", "BAFRA"}},
        {"TRABZON", "462", "61", {"ORTAHİSAR", "AKÇAABAT", "YOMRA"}},
        {"ORDU", "452", "52", {"ALTINORDU", "ÜNYE", "FATSA"}},
        {"ZONGULDAK", "372", "67", {"MERKEZ", "EREĞLİ", "ÇAYCUMA"}}}},
    {"06", "DOĞU ANADOLU", 7, {
        {"ERZURUM", "442", "25", {"YAKUTİYE", "PALANDÖKEN", "AZİZİYE"}},
        {"MALATYA", "422", "44", {"BATTALGAZİ", "YEŞİLYURT"}},
        {"ELAZIĞ", "424", "23", {"MERKEZ", "KOVANCILAR"}},
        {"VAN", "432", "65", {"İPEKYOLU", "TUŞBA", "EDREMİT"}}}},
    {"07", "GÜNEYDOĞU ANADOLU", 7, {
        {"GAZİANTEP", "342", "27", {"ŞEHİTKAMİL", "ŞAHİNBEY", "NİZİP"}},
        {"DİYARBAKIR", "412", "21", {"BAĞLAR", "KAYAPINAR", "YENİŞEHİR"}},
        {"ŞANLIURFA", "414", "63", {"HALİLİYE", "EYYÜBİYE", "KARAKÖPRÜ"}}}},
};

// Upper-case Turkish names with their ASCII spelling for e-mail addresses.
struct TIsim
{
    // Upper-case Turkish spelling.
    const char *ad;
    // Lower case with the Turkish letters replaced by plain ones: "ŞAHİN" gives "sahin", "GÜNEŞ"
    // gives "gunes".
    const char *ascii;
};

// Forty surnames.
inline const std::vector<TIsim> soyadlar = {
    {"YILDIZ", "yildiz"}, {"DEMİR", "demir"}, {"KAYA", "kaya"}, {"ŞAHİN", "sahin"}, {"ÇELİK", "celik"},
    {"AYDIN", "aydin"}, {"ÖZTÜRK", "ozturk"}, {"ARSLAN", "arslan"}, {"DOĞAN", "dogan"}, {"KILIÇ", "kilic"},
    {"ÇETİN", "cetin"}, {"KARA", "kara"}, {"KOÇ", "koc"}, {"KURT", "kurt"}, {"ÖZDEMİR", "ozdemir"},
    {"ŞİMŞEK", "simsek"}, {"POLAT", "polat"}, {"ÖZKAN", "ozkan"}, {"AKIN", "akin"}, {"BAYRAK", "bayrak"},
    {"GÜNEŞ", "gunes"}, {"TAŞ", "tas"}, {"ÇAKIR", "cakir"}, {"YAVUZ", "yavuz"}, {"ÖZER", "ozer"},
    {"TEKİN", "tekin"}, {"UYSAL", "uysal"}, {"KORKMAZ", "korkmaz"}, {"ACAR", "acar"}, {"BULUT", "bulut"},
    {"EREN", "eren"}, {"GÜLER", "guler"}, {"TUNA", "tuna"}, {"ATEŞ", "ates"}, {"DURMAZ", "durmaz"},
    {"ERGÜN", "ergun"}, {"SEVİNDİK", "sevindik"}, {"ALTUN", "altun"}, {"KESKİN", "keskin"}, {"OKTAY", "oktay"},
};

// Thirty given names.
inline const std::vector<TIsim> adlar = {
    {"AHMET", "ahmet"}, {"MEHMET", "mehmet"}, {"MUSTAFA", "mustafa"}, {"AYŞE", "ayse"}, {"FATMA", "fatma"},
    {"EMRE", "emre"}, {"BURAK", "burak"}, {"ZEYNEP", "zeynep"}, {"ELİF", "elif"}, {"MURAT", "murat"},
    {"HASAN", "hasan"}, {"HÜSEYİN", "huseyin"}, {"İBRAHİM", "ibrahim"}, {"ALİ", "ali"}, {"SELİN", "selin"},
    {"CEM", "cem"}, {"KEREM", "kerem"}, {"SERKAN", "serkan"}, {"GÖKHAN", "gokhan"}, {"ESRA", "esra"},
    {"DERYA", "derya"}, {"TOLGA", "tolga"}, {"ONUR", "onur"}, {"VOLKAN", "volkan"}, {"SİBEL", "sibel"},
    {"UĞUR", "ugur"}, {"ÖZGÜR", "ozgur"}, {"İLKER", "ilker"}, {"NURAY", "nuray"}, {"BARIŞ", "baris"},
};

// Nine company-name endings in upper case, with legal-form abbreviations such as "LTD. ŞTİ." and
// "A.Ş.".
inline const std::vector<const char *> firmaEkleri = {
    "OTOMOTİV SAN. VE TİC. LTD. ŞTİ.", "OTO YEDEK PARÇA", "OTO YEDEK PARÇA TİC. LTD. ŞTİ.", "OTOMOTİV A.Ş.",
    "OTO SERVİS", "OTO ELEKTRİK", "YEDEK PARÇA PAZARLAMA", "OTOMOTİV", "OTO SANAYİ TİC. LTD. ŞTİ.",
};

// Eleven street names, each ending in its kind (CAD., SOK., BULVARI).
inline const std::vector<const char *> sokaklar = {
    "ATATÜRK CAD.", "CUMHURİYET CAD.", "İSTİKLAL CAD.", "GAZİ BULVARI", "FATİH SOK.", "MEVLANA CAD.",
    "YAVUZ SELİM SOK.", "KAZIM KARABEKİR CAD.", "SANAYİ CAD.", "ORGANİZE SANAYİ 3. CAD.", "ÇARŞI SOK.",
};

// Ten stock notes as ordinary Turkish sentences, in mixed case unlike the other lists.
inline const std::vector<const char *> stokBilgileri = {
    "Montaj sırasında yeni bağlantı cıvataları kullanılmalıdır.",
    "Sağ ve sol tarafın birlikte değiştirilmesi tavsiye edilir.",
    "Sensör kablosu ayrıca satılmaktadır.",
    "Motor numarasını kontrol ederek sipariş veriniz.",
    "Şasi numarası ile uyumluluğu teyit ediniz.",
    "Ürün takım halinde satılmaktadır; parçalar ayrı satılmaz.",
    "Üretici garantisi 2 yıldır. Faturası ile birlikte saklayınız.",
    "Kampanyalı fiyat stoklarla sınırlıdır.",
    "ABS'li ve ABS'siz modellerde farklı parça kullanılır.",
    "Klimalı modeller için uygundur.",
};

// The demo dealer's orders in the ERP, line by line, for the open-order warning of the basket.
// The item is the n-th priced item (from 0, in code order) of a main group; `cari` is the
// customer's place in the customer list (0 the demo dealer). Only lines that are open and not
// fully delivered warn: here the first, second and fourth.
struct TErpSiparisSatiri
{
    // Rows with the same number form one order: the one ending 101 has three lines, 102 two, 103
    // one.
    const char *fisNo;
    // 0 in the first five rows and 1 in the last, so the order ending 103 is another customer's.
    int cari;
    // One of the main-group codes of anaGruplar.
    const char *grup;
    // FRN appears with 0 and 1, so the two FRN lines are different items.
    int sira;
    // teslim never exceeds miktar here; the three warning rows leave 6, 20 and 5 to deliver.
    double miktar, teslim;
    char durum;        // 'H' open, 'K' closed
    // True only for the FRN line of the order ending 102.
    bool ikinciBirim;  // quantity kept in the second unit
};

// Six lines over three orders.
inline const std::vector<TErpSiparisSatiri> erpSiparisSatirlari = {
    {"S00000000000101", 0, "FRN", 0, 10, 4, 'H', false},
    {"S00000000000101", 0, "FLT", 0, 20, 0, 'H', false},
    {"S00000000000101", 0, "AMR", 0, 4, 4, 'H', false},
    {"S00000000000102", 0, "FRN", 1, 5, 0, 'H', true},
    {"S00000000000102", 0, "ELK", 0, 3, 1, 'K', false},
    {"S00000000000103", 1, "FRN", 0, 7, 0, 'H', false},
};

// The demo dealer's watch list: one item in each of these stock states, with the wanted quantity.
struct TTakipSatiri
{
    // A short code starting with a digit from 1 to 5; two rows share the digit 3.
    const char *durum;
    // The wanted quantity, a whole number in every row.
    double miktar;
    // Days back, falling from 12 to 1 with each row fewer than the one before.
    int gunOnce;
};

// Six rows, one per stock state.
inline const std::vector<TTakipSatiri> takipSatirlari = {
    {"1VAR", 5, 12}, {"2KRT", 10, 9}, {"4SU", 2, 6}, {"3ARA", 4, 4}, {"5YOK", 8, 2}, {"3YOL", 6, 1},
};

} // namespace DemoVeri

/*
 * Loads the settings table tb_ayarlar into three objects: TAyar, TProperties and TPencereAyarlari.
 * Each field is read through one of five small lambdas, chosen by how its column is encoded: text,
 * a boolean column, an integer, a decimal, or a text flag where only E means yes. When the table
 * has no row it returns false and leaves all three objects untouched; otherwise it fills them and
 * returns true.
 */
#include "session/TAyar.h"
#include "session/TProperties.h"
#include "server/Query.h"

namespace {

// Text flags: "E" is yes, every other value no.
bool evet(const TRecordSet &rs, const QString &alan)
{
    // Leading and trailing spaces are ignored, so "E " counts as yes, while "e" or any other
    // letter counts as no.
    return rs.asString(alan).trimmed() == QLatin1String("E");
}

} // namespace

bool ayarlariOku(TConnection &conn, TAyar &ayar, TProperties &p, TPencereAyarlari &pencere)
{
    const TRecordSet rs = openQuery(conn, QStringLiteral("select * from tb_ayarlar"));
    // Checked first, so an empty table changes none of the outputs.
    if (rs.isEmpty())
        return false;
    auto metin = [&rs](const char *alan) { return rs.asString(QString::fromLatin1(alan)); };
    auto bayrak = [&rs](const char *alan) { return rs.asBool(QString::fromLatin1(alan)); };
    // asInteger's result is narrowed to int.
    auto tamsayi = [&rs](const char *alan) { return int(rs.asInteger(QString::fromLatin1(alan))); };
    auto ondalik = [&rs](const char *alan) { return rs.asFloat(QString::fromLatin1(alan)); };
    // e is for text flags compared with E; bayrak hands the column to asBool. Picking the wrong
    // one for a column changes which values read as yes.
    auto e = [&rs](const char *alan) { return evet(rs, QString::fromLatin1(alan)); };

    ayar.FirmaUnvan = metin("FIRMAUNVAN");
    ayar.websiteadresi = metin("WEBADRESI");
    ayar.katalogAdresi = metin("teccat_adres");
    ayar.SeriNo = metin("SERINO");
    ayar.Versiyon = metin("VERSIYON");
    ayar.SeriOtomatik = e("SERIOTOGELSIN");
    ayar.MuhasebeOnay = e("MUHASEBEONAY");
    ayar.Yaslandirma = e("YASLANDIRMACIKSIN");
    ayar.SiparisUyarisi = e("SIPARIS_UYARISI");
    ayar.YaziHizi = tamsayi("YAZIHIZI");
    ayar.WebOem = bayrak("WEBOEM");
    ayar.BannerSure = tamsayi("BANNER_SURE");
    ayar.BannerTekrar = tamsayi("BANNER_TEKRAR");
    // ALTBANNER is read twice: here for the footer, and again into pencere.AltBanner.
    ayar.FooterIsActive = e("ALTBANNER");
    ayar.YYaziTekrar = tamsayi("YAZI_TEKRAR");
    ayar.SiparisBakiyeGorunsun = bayrak("ISSIPARISBAKIYE");

    p.SubeKodu = tamsayi("SUBE_KODU");
    p.DepoKodu = tamsayi("DEPO_KODU");
    // Several fields differ in name from their columns, as here with vtsunucu_dbase, so trace a
    // value by its column name.
    p.AktarimSirketi = metin("vtsunucu_dbase");
    p.IskKolon1 = metin("ISK1NAME");
    p.IskKolon2 = metin("ISK2NAME");
    p.IskKolon3 = metin("ISK3NAME");
    p.IskKolon4 = metin("ISK4NAME");
    p.IskKolon5 = metin("ISK5NAME");
    p.IskKolon6 = metin("ISK6NAME");
    p.IskKolon7 = metin("ISK7NAME");
    p.KmpIskontosu = metin("KMPISKONTOSU");
    p.CepIsk = metin("CEPISKNAME");
    p.SanalPos = bayrak("SANALPOS_ISACTIVE");
    p.SanalPosUrl = metin("SANALPOS_WEB_ADRES");
    p.DovizVisible = bayrak("DOVIZ_ISVISIBLE");
    p.IsHesapPassword = bayrak("HDOKUM_ISPASSWORD");
    p.IsIrsaliye = bayrak("ISIRSALIYE");
    p.FaturaKilit = bayrak("FATURA_KILIT");
    p.FaturaMesaj = metin("FATURA_MESAJ");
    p.TumKilit = bayrak("TUM_KILIT");
    p.TumMesaj = metin("TUM_MESAJ");
    p.IsSepetSorgu = bayrak("ISSEPETSORGU");
    p.IsPrintCheck = bayrak("ISPRINTCHECK");
    p.Company = metin("PRG_BASLIK");
    p.MinSiparisGelsin = bayrak("ISMINSIPARIS");
    p.IsPlasiyerChange = bayrak("ISPLSCHANGE");
    p.SiparisLimitAktif = bayrak("IS_SIPARISLIMIT");
    p.SiparisLimitTutar = ondalik("SIPARIS_LIMITTUTAR");
    p.SiparisLimitMesaj = metin("SIPARIS_LIMITMESAJ");
    p.KargoLimitAktif = bayrak("IS_KARGOLIMIT");
    p.KargoLimitTutar = ondalik("KARGO_LIMITTUTAR");
    p.KargoLimitMesaj = metin("KARGO_LIMITMESAJ");
    p.Vade_UyariSistemi = bayrak("VADE_UYARI");
    p.Vade_AltLimit = ondalik("VADE_ALTLIMIT");
    p.Vade_GecmisGun = tamsayi("VADE_GECMISGUN");
    p.Vade_Mesaj = metin("VADE_MESAJ");
    p.BakiyeTakibi = bayrak("ISBAKIYETAKIBI");
    p.KalemNot = bayrak("ISKALEMNOT");
    p.CokluCari = bayrak("COKLUCARI");
    p.ProjeKodu = metin("PROJE_KODU");
    p.ProjeAktif = bayrak("IS_PROJE");
    p.AktarimTipi = metin("AKTARIM_TIPI");
    p.DekSeriNo = metin("DEK_SERINO");
    p.AktarimAktif = bayrak("IS_AKTARIM");
    p.MuadilVarYok = bayrak("MUADILVARYOK");
    p.EkrarKarartma = bayrak("EKRAN_KARARTMA");
    // MuadilGelsin is a text flag, while MuadilVarYok just above is a boolean column.
    p.MuadilGelsin = e("MUADILGELSIN");

    pencere.IsKatalog = bayrak("ISKATALOG");
    pencere.KatalogName = metin("KATALOG_NAME");
    pencere.PrgBilgi = metin("PRG_BILGI");
    pencere.MusteriIsim = e("MUSTERIISIM");
    pencere.YuruyenYazi = e("YURUYENYAZI");
    // A NULL image gives an empty byte array.
    pencere.PosImage = rs.isNull(QStringLiteral("POS_IMAGE")) ? QByteArray()
                                                               : rs.value(QStringLiteral("POS_IMAGE")).toByteArray();
    pencere.AltBanner = e("ALTBANNER");
    pencere.FiyatSekmesi = e("FIYATSEKMESI");
    pencere.UstBanner = e("USTBANNER");
    // Not a column every company database has: the address may also come from elsewhere later.
    if (rs.hasField(QStringLiteral("OEMWEB_ADRES")))
        pencere.OemWebAdres = metin("OEMWEB_ADRES");
    return true;
}

#pragma once
// Registration of the embedded procedures, one function per feature; companyProcedures() calls
// each of them once.
class TEmbeddedProcedures;

// ap_LoginKontrol.
void girisProsedurleriniKaydet(TEmbeddedProcedures &p);
// ap_OnlineMusteri: the users the presence service lists in TB_ONLINE.
void varlikProsedurleriniKaydet(TEmbeddedProcedures &p);
// ap_Liste, ap_ListeNew and the search panel's lists (ap_Marka, ap_AracMarka, ...).
void aramaProsedurleriniKaydet(TEmbeddedProcedures &p);
// ap_Sepet, ap_SepetDelete, ap_SiparisKaydet, ap_SevkTipleriNew, ap_TakipListesi, ap_TakipListesiTum.
void sepetProsedurleriniKaydet(TEmbeddedProcedures &p);
// ap_Siparis, ap_SiparisDetay, ap_BekleyenSiparis: the order lists of the orders page and the office.
void siparisProsedurleriniKaydet(TEmbeddedProcedures &p);
// ap_MSiparisBak, ap_PlsSiparisBakiye, ap_StokMusteriSiparis, ap_SiparisBakiyeIslemleri: order
// balances from the ERP's order lines and the open ship/cancel requests.
void siparisBakiyeProsedurleriniKaydet(TEmbeddedProcedures &p);
// ap_MuadilStok, ap_GetStokHareket, ap_KatalogListesi: equivalents, stock movements, catalogues.
void katalogProsedurleriniKaydet(TEmbeddedProcedures &p);
// ap_ZiyaretListesi, ap_CekSenet, ap_BankaMakbuz, ap_SanalPOSOdeme, ap_BABS, ap_BankaBilgileri,
// ap_BankaBuyukTaksit: collections, visits, payments and documents.
void tahsilatProsedurleriniKaydet(TEmbeddedProcedures &p);
// ap_CariHareket, ap_OncekiSeneCariHareket, ap_OncekiSeneCariToplam, ap_VadeKontrolSistemi,
// ap_BolgeYaslandirmaListesi: account movements, overdue amount and the regional aging list.
void cariProsedurleriniKaydet(TEmbeddedProcedures &p);
// Analyses and product lists: ap_BUGUNGIREN, ap_CokSatan, ap_CariMarkaAnaliz(Detay), ap_SiparisAnaliz(Detay),
// ap_HareketsizStok, ap_FiyatiDegisen, ap_PlasiyerPrim, ap_PlsMarkaAnaliz, ap_PlsOdemeAnalizi,
// ap_SevkeHazirStok, ap_SevkEdilemeyenStok, ap_KritikStok.
void analizProsedurleriniKaydet(TEmbeddedProcedures &p);
// ap_GetMessage, ap_GetMessage2, ap_GetBannerNew, ap_GetFooter, ap_GetYuruyenYazi.
void mesajProsedurleriniKaydet(TEmbeddedProcedures &p);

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
// ap_GetMessage, ap_GetMessage2, ap_GetBannerNew, ap_GetFooter, ap_GetYuruyenYazi.
void mesajProsedurleriniKaydet(TEmbeddedProcedures &p);

#pragma once
class TConnection;
class TProgramUser;
class TProperties;
class TfrmListeMain;

// After login and the company settings: the collections, payments and documents lists get the
// session's connection and user, the toolbar's "Sanal Pos" follows SANALPOS_ISACTIVE, and the
// instalment strip is read (its profile only, once per program start).
void odemeSayfalariniBagla(TfrmListeMain &frm, TConnection &conn, const TProperties &ayarlar,
                           const TProgramUser &kullanici);

#pragma once
#include "server/Erp.h"

class TConnection;

// The embedded ERP's print: a saved order (kind 7) or waybill (kind 2) of the company database
// laid out as the "ErpBelge" report and shown in the preview, where the user prints it.
TErpSonuc erpBelgesiniBas(TConnection &conn, TErpBelgeTuru tur, const QString &belgeNo, const QString &cariKodu);

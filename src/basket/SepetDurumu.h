#pragma once
#include <QString>

class TConnection;

// Number of rows in the customer's whole basket, whoever wrote them. Asked when the program
// closes; any failure counts as an empty basket.
int sepetSatirSayisi(TConnection &conn, const QString &cariKodu);

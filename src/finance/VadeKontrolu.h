#pragma once
#include <QString>

class TConnection;
class TProperties;

// The overdue control: when the company enables it, asks the database for the customer's overdue
// unpaid amount and warns when it exceeds the company's limit. Runs after the main window has
// started, after a representative chose a customer, and before an order is sent.
// Returns true when the warning was shown.
bool vadeKontrolu(TConnection &conn, const TProperties &ayarlar, const QString &cariKodu);

// The warning text for an amount: the amount in "###,##0.00" with the user's locale.
QString vadeUyariMetni(double tutar, const QString &ekMesaj);

#pragma once
#include <QString>

class TConnection;
class TProgramUser;
class TProperties;

// The customer's account as the basket shows it before sending: balance, credit limit and what
// is left, the overdue open debit and its age, the locks the send would meet, and whether the
// basket would go over the limit. Read-only; the send keeps its own rules and messages.
struct THesapDurumu
{
    bool okundu = false;
    double bakiye = 0;       // debit minus credit of the account movements (the statement's balance)
    double limit = 0;        // credit limit (RISK_LIMITI); 0 or less: none
    double vadesiGecmis = 0; // overdue open debit (the overdue control's amount)
    int gecikmeGunu = 0;     // days past due of its oldest part; 0 when the server does not say
    QString durum;           // account state letter: "B" locked for invoicing, "C" for everything

    bool limitVar() const { return limit > 0; }
    // What the limit leaves, to the cent (negative when the balance is over it).
    double kalan() const;
    // The basket's general total would take the balance over the limit (equal passes).
    bool limitiAsar(double sepetToplami) const;
};

// Balance, limit and state in one statement; the overdue amount through the overdue control's
// procedure with the company's day count. Plain T-SQL.
THesapDurumu hesapDurumuOku(TConnection &conn, const QString &cariKodu, int vadeGecmisGun);

// The lock the send would refuse with, as a short text for the strip; empty when none.
QString kilitMetni(const THesapDurumu &h, const TProgramUser &user, const TProperties &ayarlar);

// Dealers whose account is behind the finance password see the figures only after it.
bool hesapSifreli(const TProgramUser &user, const TProperties &ayarlar);

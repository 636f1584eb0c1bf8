#pragma once
#include <QString>

class TConnection;
class TProgramUser;

// Loads the working customer into the session user from VW_CARI. A code without a row becomes the
// working customer with empty details. Tells the program through TBildirim::musteriDegisti.
// The terminal number is accepted and not used: it stays as set at login.
void MusteriYukle(TConnection &conn, TProgramUser &user, const QString &Cari_kod, int Terminalno);

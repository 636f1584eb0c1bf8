#pragma once

class QWidget;
class TDataListeModul;
class TMusteriSecimi;
class TProgramUser;
class TProperties;
class TSifreKasasi;

// What follows the main window's appearance: the login, the compulsory password change, a
// representative's first customer and the presence link. False when the program must end.
bool oturumAc(QWidget *anaPencere, TProperties &ayarlar, TDataListeModul &dm, TProgramUser &kullanici,
              TSifreKasasi &kasa, TMusteriSecimi &secim);

#pragma once
#include <QString>

// Starts the remote-support program installed beside the client (key DestekProgrami of section
// Kurulum in the settings file; a relative name is taken from the program's folder). Tells the
// user when none is set up or it does not start. The login window's "Yardım" and the main
// window's "Uzaktan Yardım" both come here.
void uzakDestekBaslat(const QString &ayarDosyasi);

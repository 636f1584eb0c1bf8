#pragma once
#include <initializer_list>

class QDialog;
class QLabel;
class QLayout;
class QPushButton;
class QShowEvent;
class QString;
class QWidget;

// Puts a window in the middle of the screen the user works on (the active window's screen,
// else the primary one).
void EkranOrtala(QWidget *pencere);
// A window's first size: the size asked for, within the screen `referans` is on (the primary
// screen when there is none), leaving room for the frame.
QSize EkranaSigan(const QWidget *referans, QSize istenen);

// The centred, word-wrapped bold label `lblMesaj` of the message and question windows.
QLabel *MesajEtiketi(QWidget *parent);
// A dialog button with its object name; the default one answers Enter.
QPushButton *PencereDugmesi(QWidget *parent, const char *ad, const QString &metin, bool varsayilan);
// A thin border of its own, so a dialog without a window frame stands out from the window behind.
void KenarliPencere(QWidget *pencere);
// The message and question windows' layout: pictures and text above, centred buttons below.
void MesajYerlesimi(QDialog *pencere, QLayout *ust, std::initializer_list<QPushButton *> dugmeler);
// Text of `lblMesaj`: short texts on one line, long ones wrapped in a wider window rather than a tall one.
void MesajMetni(QLabel *lblMesaj, const QString &text);

class QLineEdit;
// A line box that holds at most `sinir` UTF-16 units (the column's width): typed or pasted text
// is cut on a character boundary (a line edit's own limit would keep half of a pair), and a lone
// half of a pair shows as a visible mark.
void MetinSiniri(QLineEdit *kutu, int sinir);

// Whether a show event means the widget itself was shown (its tab chosen, its page opened): the
// main window coming back from the task bar shows every child again, spontaneously, and a page
// that reloads then would lose what the user typed.
bool SekmeGosterildi(const QShowEvent *e);

/*
 * Builds the calculator dialog around one THesapMakinasi held in m_hesap. The constructor lays out
 * a display panel and a six-row button grid from the tanimlar table, registers each button in
 * dugmeler by object name and wires it to a call on m_hesap. Button clicks, handled keys and a
 * successful paste each change m_hesap and then call yenile(), which copies the pending operation
 * and the current number into the two labels and shrinks the number's font until it fits. Buttons
 * never take focus, so keys reach keyPressEvent, which maps key codes first and then single typed
 * characters onto the same calls.
 */
#include "app/TfrmCalculator.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString Baslik = QStringLiteral("Hesap Makinası");

// Each button is fixed at 62 × 44; both the "=" width and the display width in yenile() are
// derived from these.
constexpr int DugmeGenislik = 62;
constexpr int DugmeYukseklik = 44;
constexpr double EkranPunto = 24;

const char *const Stil = R"(
#frmCalculator { background: #eef2f5; }
#pnlEkran { background: white; border: 1px solid #b9c6d0; border-radius: 3px; }
#lblIslem { color: #5a6b78; }
#lblEkran { color: #1d3038; }
QPushButton { border: 1px solid #c3ced6; border-radius: 3px; font-size: 13pt; }
QPushButton:pressed { background: #c9d9e6; }
QPushButton[tur="rakam"] { background: white; font-weight: bold; }
QPushButton[tur="islem"] { background: #dde6ed; }
QPushButton[tur="silme"] { background: #e8e2dc; }
QPushButton[tur="esittir"] { background: #00356a; color: white; border-color: #00284f; font-weight: bold; }
QPushButton[tur="rakam"]:hover, QPushButton[tur="islem"]:hover, QPushButton[tur="silme"]:hover { border-color: #52baff; }
QPushButton[tur="esittir"]:hover { background: #0a4a8a; }
)";

} // namespace

TfrmCalculator::TfrmCalculator(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmCalculator"));
    setWindowTitle(Baslik);
    // Selectors match object names and the "tur" property set in dugme(), so each button's colours
    // follow its kind.
    setStyleSheet(QString::fromLatin1(Stil));

    auto *pnlEkran = new QFrame(this);
    pnlEkran->setObjectName(QStringLiteral("pnlEkran"));
    lblIslem = new QLabel(pnlEkran);
    lblIslem->setObjectName(QStringLiteral("lblIslem"));
    lblIslem->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Plain text, so an operation string is never interpreted as rich text.
    lblIslem->setTextFormat(Qt::PlainText);
    lblEkran = new QLabel(pnlEkran);
    lblEkran->setObjectName(QStringLiteral("lblEkran"));
    lblEkran->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblEkran->setTextFormat(Qt::PlainText);
    lblEkran->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont f = lblEkran->font();
    f.setPointSizeF(EkranPunto);
    f.setBold(true);
    lblEkran->setFont(f);
    // Height is fixed at the 24 pt font's line height plus 4, so the smaller fonts yenile() picks
    // for long numbers do not make the panel jump.
    lblEkran->setFixedHeight(QFontMetrics(f).height() + 4);
    auto *ekranYerlesim = new QVBoxLayout(pnlEkran);
    ekranYerlesim->setContentsMargins(8, 4, 8, 4);
    ekranYerlesim->setSpacing(0);
    ekranYerlesim->addWidget(lblIslem);
    ekranYerlesim->addWidget(lblEkran);

    using I = THesapMakinasi::Islem;
    auto *izgara = new QGridLayout;
    izgara->setSpacing(4);
    // The separator button shows the locale's decimal point ("," under a Turkish locale, "." under
    // the C locale); whatever it shows, a click calls virgul().
    const QString virgul = QLocale().decimalPoint();
    struct Tanim
    {
        const char *ad;
        QString metin;
        const char *tur;
        int satir, sutun, genislik;
    };
    // Row 0 holds percent and the clearing keys, rows 1–4 hold digits with an operator in column
    // 3, and row 5 holds "=" spanning all four columns. An entry added here without a matching
    // connect below gives a button that does nothing.
    const Tanim tanimlar[] = {
        {"btnYuzde", QStringLiteral("%"), "islem", 0, 0, 1},
        {"btnCE", QStringLiteral("CE"), "silme", 0, 1, 1},
        {"btnC", QStringLiteral("C"), "silme", 0, 2, 1},
        {"btnGeri", QStringLiteral("\u232B"), "silme", 0, 3, 1},
        {"btn7", QStringLiteral("7"), "rakam", 1, 0, 1},
        {"btn8", QStringLiteral("8"), "rakam", 1, 1, 1},
        {"btn9", QStringLiteral("9"), "rakam", 1, 2, 1},
        {"btnBol", QStringLiteral("\u00F7"), "islem", 1, 3, 1},
        {"btn4", QStringLiteral("4"), "rakam", 2, 0, 1},
        {"btn5", QStringLiteral("5"), "rakam", 2, 1, 1},
        {"btn6", QStringLiteral("6"), "rakam", 2, 2, 1},
        {"btnCarp", QStringLiteral("\u00D7"), "islem", 2, 3, 1},
        {"btn1", QStringLiteral("1"), "rakam", 3, 0, 1},
        {"btn2", QStringLiteral("2"), "rakam", 3, 1, 1},
        {"btn3", QStringLiteral("3"), "rakam", 3, 2, 1},
        {"btnCikar", QStringLiteral("\u2212"), "islem", 3, 3, 1},
        {"btnIsaret", QStringLiteral("\u00B1"), "islem", 4, 0, 1},
        {"btn0", QStringLiteral("0"), "rakam", 4, 1, 1},
        {"btnVirgul", virgul, "rakam", 4, 2, 1},
        {"btnTopla", QStringLiteral("+"), "islem", 4, 3, 1},
        {"btnEsittir", QStringLiteral("="), "esittir", 5, 0, 4},
    };
    for (const Tanim &t : tanimlar) {
        QPushButton *b = dugme(t.ad, t.metin, QString::fromLatin1(t.tur));
        izgara->addWidget(b, t.satir, t.sutun, 1, t.genislik);
    }
    // Spanning four cells does not widen a fixed-size button, so "=" is set to 4 × 62 + 3 × 4 =
    // 260 px to line up with the rows above.
    dugmeler[QStringLiteral("btnEsittir")]->setFixedWidth(4 * DugmeGenislik + 3 * izgara->spacing());

    // btn0..btn9 are looked up by generated name; each lambda captures its own r, so btn7 calls
    // rakam(7).
    for (int r = 0; r <= 9; ++r)
        connect(dugmeler[QStringLiteral("btn%1").arg(r)], &QPushButton::clicked, this, [this, r] {
            m_hesap.rakam(r);
            yenile();
        });
    // Generic helper: islev is one of the small lambdas below, copied into the connection, so
    // every other button follows the same change-then-refresh pattern as the digits.
    auto bagla = [this](const char *ad, auto islev) {
        connect(dugmeler[QString::fromLatin1(ad)], &QPushButton::clicked, this, [this, islev] {
            islev(m_hesap);
            yenile();
        });
    };
    bagla("btnVirgul", [](THesapMakinasi &h) { h.virgul(); });
    bagla("btnTopla", [](THesapMakinasi &h) { h.islem(I::Topla); });
    bagla("btnCikar", [](THesapMakinasi &h) { h.islem(I::Cikar); });
    bagla("btnCarp", [](THesapMakinasi &h) { h.islem(I::Carp); });
    bagla("btnBol", [](THesapMakinasi &h) { h.islem(I::Bol); });
    bagla("btnEsittir", [](THesapMakinasi &h) { h.esittir(); });
    bagla("btnYuzde", [](THesapMakinasi &h) { h.yuzde(); });
    bagla("btnIsaret", [](THesapMakinasi &h) { h.isaretDegistir(); });
    bagla("btnC", [](THesapMakinasi &h) { h.temizle(); });
    bagla("btnCE", [](THesapMakinasi &h) { h.girisTemizle(); });
    bagla("btnGeri", [](THesapMakinasi &h) { h.geriSil(); });

    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(10, 10, 10, 10);
    kok->setSpacing(8);
    kok->addWidget(pnlEkran);
    kok->addLayout(izgara);
    kok->setSizeConstraint(QLayout::SetFixedSize);

    // The first refresh fills both labels from the empty calculator before the window shows.
    yenile();
}

QPushButton *TfrmCalculator::dugme(const char *ad, const QString &metin, const QString &tur)
{
    auto *b = new QPushButton(metin, this);
    b->setObjectName(QString::fromLatin1(ad));
    b->setProperty("tur", tur);
    // The keyboard always goes to the window: Enter means "=", not the focused button.
    b->setFocusPolicy(Qt::NoFocus);
    // Not an auto-default button either, so Enter never presses a button inside the dialog.
    b->setAutoDefault(false);
    b->setFixedSize(DugmeGenislik, DugmeYukseklik);
    // Registered under its object name; the constructor's lookups rely on these names matching the
    // tanimlar table.
    dugmeler.insert(b->objectName(), b);
    return b;
}

void TfrmCalculator::yenile()
{
    // A single space keeps the operation label's line height when nothing is pending, so the
    // number does not move up.
    lblIslem->setText(m_hesap.islemMetni().isEmpty() ? QStringLiteral(" ") : m_hesap.islemMetni());
    const QString metin = m_hesap.ekran();
    // Long numbers get a smaller type instead of being cut off.
    QFont f = lblEkran->font();
    f.setPointSizeF(EkranPunto);
    // Usable text width is the grid's 4 × 62 + 3 × 4 = 260 px minus the panel's 8 + 8 px margins,
    // which is 244 px.
    const int genislik = 4 * DugmeGenislik + 3 * 4 - 16;
    // Steps down 1 pt at a time from 24 pt and stops at 9 pt even if the text still does not fit;
    // a number measuring 300 px at 24 pt keeps shrinking until it measures 244 px or less.
    while (f.pointSizeF() > 9 && QFontMetrics(f).horizontalAdvance(metin) > genislik)
        f.setPointSizeF(f.pointSizeF() - 1);
    lblEkran->setFont(f);
    lblEkran->setText(metin);
}

void TfrmCalculator::kopyala()
{
    // Nothing is copied while hatali() is true.
    if (!m_hesap.hatali())
        QApplication::clipboard()->setText(m_hesap.ekran());
}

void TfrmCalculator::yapistir()
{
    // Spaces are stripped so a grouped "1 234,5" reads as 1234,5. The system locale is tried first
    // and then the C locale, so "12.5" is accepted under a comma locale. Unparseable text leaves
    // the calculator unchanged.
    QString metin = QApplication::clipboard()->text().trimmed();
    metin.remove(QLatin1Char(' '));
    bool tamam = false;
    double d = QLocale().toDouble(metin, &tamam);
    if (!tamam)
        d = QLocale::c().toDouble(metin, &tamam);
    if (tamam) {
        m_hesap.degerGir(d);
        yenile();
    }
}

void TfrmCalculator::keyPressEvent(QKeyEvent *e)
{
    using I = THesapMakinasi::Islem;
    // Ctrl+C and Ctrl+V are handled here; other Ctrl or Alt combinations go to QDialog, so
    // shortcuts are never read as digits or operators.
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    if (ctrl && e->key() == Qt::Key_C) {
        kopyala();
        return;
    }
    if (ctrl && e->key() == Qt::Key_V) {
        yapistir();
        return;
    }
    if (ctrl || (e->modifiers() & Qt::AltModifier)) {
        QDialog::keyPressEvent(e);
        return;
    }
    // Key codes first: the numeric keypad gives the same codes with the keypad modifier.
    switch (e->key()) {
    case Qt::Key_Enter:
    case Qt::Key_Return:
    // Enter, Return and "=" all evaluate.
    case Qt::Key_Equal:
        m_hesap.esittir();
        break;
    case Qt::Key_Plus:
        m_hesap.islem(I::Topla);
        break;
    case Qt::Key_Minus:
        m_hesap.islem(I::Cikar);
        break;
    case Qt::Key_Asterisk:
    // Key_multiply and Key_division cover keys that send the × and ÷ characters.
    case Qt::Key_multiply:
        m_hesap.islem(I::Carp);
        break;
    case Qt::Key_Slash:
    case Qt::Key_division:
        m_hesap.islem(I::Bol);
        break;
    case Qt::Key_Comma:
    case Qt::Key_Period:
        m_hesap.virgul();
        break;
    case Qt::Key_Percent:
        m_hesap.yuzde();
        break;
    case Qt::Key_F9:
        m_hesap.isaretDegistir();
        break;
    case Qt::Key_Backspace:
        m_hesap.geriSil();
        break;
    case Qt::Key_Delete:
        m_hesap.girisTemizle();
        break;
    case Qt::Key_Escape:
        // Escape on a calculator where bosDegil() is false closes the dialog as rejected,
        // returning without a refresh; otherwise it clears everything with temizle().
        if (!m_hesap.bosDegil()) {
            reject();
            return;
        }
        m_hesap.temizle();
        break;
    default:
        // Qt::Key_0..Qt::Key_9 are consecutive codes, so the subtraction gives the digit 0–9.
        if (e->key() >= Qt::Key_0 && e->key() <= Qt::Key_9) {
            m_hesap.rakam(e->key() - Qt::Key_0);
            break;
        }
        // Layouts that put the operators elsewhere still send their characters.
        if (e->text().size() != 1 || !m_hesap.karakter(e->text().at(0))) {
            // Multi-character text and characters karakter() rejects go to QDialog unchanged, with
            // no refresh.
            QDialog::keyPressEvent(e);
            return;
        }
    }
    // Reached only after a key changed m_hesap.
    yenile();
}

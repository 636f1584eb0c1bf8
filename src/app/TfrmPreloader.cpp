/*
 * A borderless, always-on-top tool window with a fixed-size waiting label and an optional second
 * line for the current step. Each new instance registers itself in a guarded global pointer, so
 * the static goster, gizle and adimGoster calls reach the latest one from anywhere; they do
 * nothing before one exists or after it is destroyed. gosterSimdi centres the window, shows it and
 * forces painting around one event pass, so the box is drawn before the caller starts blocking
 * work. adimYaz resizes the box to fit the step text and re-centres it when it is visible.
 */
#include "app/TfrmPreloader.h"
#include "app/metinler.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// QPointer clears itself when the widget is deleted, so static calls made after destruction see
// null instead of a dangling pointer.
QPointer<TfrmPreloader> g_preloader;
// Size of the box without a step line; adimYaz only ever grows it from these values.
constexpr int Genislik = 179;
constexpr int Yukseklik = 42;
} // namespace

TfrmPreloader::TfrmPreloader(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmPreloader"));
    // Showing the box does not take focus away from the window the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);

    // Thick raised frame around a sunken label: the old-style "please wait" box.
    auto *cerceve = new QFrame(this);
    cerceve->setFrameStyle(QFrame::Panel | QFrame::Raised);
    cerceve->setLineWidth(2);
    auto *dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->addWidget(cerceve);

    m_lblBekle = new QLabel(metin::LutfenBekleyin, cerceve);
    m_lblBekle->setObjectName(QStringLiteral("lblBekle"));
    m_lblBekle->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_lblBekle->setAlignment(Qt::AlignCenter);
    QFont f = m_lblBekle->font();
    f.setPixelSize(21);
    // The box keeps its size; a wide system font is narrowed until the text fits in it.
    const int yer = Genislik - 2 * 2 - 2 * 3 - 2 * 1 - 4;
    const int gerekli = QFontMetrics(f).horizontalAdvance(metin::LutfenBekleyin);
    if (gerekli > yer)
        f.setStretch(qMax(int(QFont::ExtraCondensed), yer * 100 / gerekli));
    m_lblBekle->setFont(f);

    m_lblAdim = new QLabel(cerceve);
    m_lblAdim->setObjectName(QStringLiteral("lblAdim"));
    m_lblAdim->setAlignment(Qt::AlignCenter);
    m_lblAdim->hide();

    auto *ic = new QVBoxLayout(cerceve);
    ic->setContentsMargins(3, 3, 3, 3);
    ic->setSpacing(2);
    ic->addWidget(m_lblBekle, 1);
    ic->addWidget(m_lblAdim);

    setFixedSize(Genislik, Yukseklik);
    g_preloader = this;
}

TfrmPreloader::~TfrmPreloader() = default;

TfrmPreloader *TfrmPreloader::aktif()
{
    return g_preloader.data();
}

void TfrmPreloader::goster()
{
    if (g_preloader)
        g_preloader->gosterSimdi();
}

void TfrmPreloader::gizle()
{
    if (g_preloader)
        g_preloader->hide();
}

void TfrmPreloader::adimGoster(const QString &text)
{
    if (g_preloader)
        g_preloader->adimYaz(text);
}

void TfrmPreloader::ortala()
{
    // Falls back to the primary screen before the window has been given one; with no screen at all
    // the window stays where it is.
    QScreen *ekran = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!ekran)
        return;
    QRect r = frameGeometry();
    // Centres the whole frame in the available area, which leaves out the parts of the screen
    // reserved by the desktop.
    r.moveCenter(ekran->availableGeometry().center());
    move(r.topLeft());
}

void TfrmPreloader::gosterSimdi()
{
    ortala();
    show();
    raise();
    repaint();
    // The window system needs a turn to map the window before the caller blocks.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
}

void TfrmPreloader::adimYaz(const QString &text)
{
    m_lblAdim->setText(text);
    // An empty step hides the second label, so the layout gives all its room back to the main
    // text.
    m_lblAdim->setVisible(!text.isEmpty());
    if (text.isEmpty()) {
        setFixedSize(Genislik, Yukseklik);
    } else {
        const QFontMetrics fm(m_lblAdim->font());
        // The width is at least the normal box width; otherwise it is the text width plus 24, e.g.
        // 300 + 24 = 324.
        const int w = qMax(Genislik, fm.horizontalAdvance(text) + 24);
        // The qMax with the current width stops the box from shrinking between steps; only empty
        // text restores the original size.
        setFixedSize(qMax(w, width()), Yukseklik + fm.height() + 4);
    }
    // The size has changed, so the box is re-centred to keep its middle in place.
    if (isVisible()) {
        ortala();
        repaint();
    }
}

/*
 * Computes due dates locally. Each amount, entered with its due date, is added to TVadeHesabi when
 * focus leaves the amount box, and the grid and the summary boxes are then redrawn from the
 * calculation's rows. After the first add the base date is locked; "Baz Tarih Değiştir" re-enables
 * it, and leaving it then recalculates every row against the new base. An event filter turns
 * focus-out on the input boxes into these procedures, and Enter moves focus the way Tab does, so
 * the whole entry can be typed without the mouse.
 */
#include "finance/TFrmVade.h"
#include "common/Pencere.h"
#include "catalogue/TCalismaSayfasi.h"
#include "server/Bicim.h"
#include "server/GridModel.h"
#include "server/Saat.h"

#include <QAction>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Two-section money format (positive;negative), shared by the Tutar and Toplam columns and by the
// numToplam box.
const QString Para = QStringLiteral(",0.00;-,0.00");
}

TFrmVade::TFrmVade(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmVade"));
    setWindowTitle(QStringLiteral("Vade Tarihi Hesaplama"));
    // Takes the palette of the parent's window so the dialog looks like the page it was opened
    // from.
    if (parent)
        setPalette(parent->window()->palette());
    auto *yer = new QVBoxLayout(this);
    auto *ust = new QFormLayout;
    // Builds one date box that starts on today, with a calendar popup and the short date format;
    // used for the base, due and average dates.
    auto tarihKutusu = [this](const char *ad) {
        auto *d = new QDateEdit(Saat::bugun(), this);
        d->setObjectName(QString::fromLatin1(ad));
        d->setCalendarPopup(true);
        d->setDisplayFormat(Bicim::kisaTarihResmi());
        return d;
    };
    dtBAZ = tarihKutusu("dtBAZ");
    dtVade = tarihKutusu("dtVade");
    numTutar = new QDoubleSpinBox(this);
    numTutar->setObjectName(QStringLiteral("numTutar"));
    // NoButtons further down keeps arrow clicks from changing the amount; the amount is only
    // typed.
    numTutar->setRange(-1e12, 1e12);
    numTutar->setDecimals(2);
    numTutar->setGroupSeparatorShown(true);
    numTutar->setAlignment(Qt::AlignRight);
    numTutar->setButtonSymbols(QAbstractSpinBox::NoButtons);
    ust->addRow(QStringLiteral("Baz Tarihi"), dtBAZ);
    ust->addRow(QStringLiteral("Vade Tarihi"), dtVade);
    ust->addRow(QStringLiteral("Tutar"), numTutar);
    yer->addLayout(ust);

    grdVade = TCalismaSayfasi::liste(this, "grdVade", &grdVadeModel);
    grdVade->horizontalHeader()->setFixedHeight(22);
    grdVade->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The grid never takes focus, so clicking a row does not cause a focus-out on the amount box
    // and does not add a row by accident.
    grdVade->setFocusPolicy(Qt::NoFocus);
    const auto kolon = [](const char *alan, const char *baslik, const QString &bicim = QString()) {
        return gridKolonu(alan, baslik, 80, bicim);
    };
    // INC_KEYNO is in the record set but has no column, so it is never shown.
    grdVadeModel->setColumns({kolon("VD_VADE", "Vade Tarihi"), kolon("VD_TUTAR", "Tutar", Para),
                              kolon("VD_TOPLAM", "Toplam", Para), kolon("VD_GUN", "Gün"),
                              kolon("VD_ORTVADE", "Adat Tarihi")});
    grdVade->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *sil = new QAction(QStringLiteral("Satır Sil"), grdVade);
    sil->setObjectName(QStringLiteral("mnuSatirSil"));
    grdVade->addAction(sil);
    // With no current row the index is -1, which satirSil ignores.
    connect(sil, &QAction::triggered, this, [this] { satirSil(grdVade->currentIndex().row()); });
    yer->addWidget(grdVade, 1);

    auto *alt = new QFormLayout;
    numOrtGun = new QLineEdit(QStringLiteral("0"), this);
    numOrtGun->setObjectName(QStringLiteral("numOrtGun"));
    dtOrtVade = tarihKutusu("dtOrtVade");
    numToplam = new QLineEdit(Bicim::formatFloat(Para, 0), this);
    numToplam->setObjectName(QStringLiteral("numToplam"));
    // The summary boxes are skipped by Tab and by Enter, which moves focus the same way.
    for (QWidget *w : std::initializer_list<QWidget *>{numOrtGun, dtOrtVade, numToplam})
        w->setFocusPolicy(Qt::ClickFocus); // not reached by the tab key
    numOrtGun->setReadOnly(true);
    numToplam->setReadOnly(true);
    dtOrtVade->setReadOnly(true);
    numOrtGun->setAlignment(Qt::AlignRight);
    numToplam->setAlignment(Qt::AlignRight);
    alt->addRow(QStringLiteral("Ort. Gün"), numOrtGun);
    alt->addRow(QStringLiteral("Ort Vade"), dtOrtVade);
    alt->addRow(QStringLiteral("Toplam"), numToplam);
    yer->addLayout(alt);

    auto *dugmeler = new QHBoxLayout;
    btnAdatDegistir = new QPushButton(QStringLiteral("Baz Tarih Değiştir"), this);
    btnAdatDegistir->setObjectName(QStringLiteral("btnAdatDegistir"));
    btnTemizle = new QPushButton(QStringLiteral("Temizle"), this);
    btnTemizle->setObjectName(QStringLiteral("btnTemizle"));
    btnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    // Without autoDefault, Enter on a focused button does not click it; the key falls through to
    // keyPressEvent and moves focus instead.
    for (QPushButton *b : {btnAdatDegistir, btnTemizle, btnKapat}) {
        b->setAutoDefault(false);
        dugmeler->addWidget(b);
    }
    yer->addLayout(dugmeler);
    connect(btnAdatDegistir, &QPushButton::clicked, this, &TFrmVade::btnAdatDegistirClick);
    connect(btnTemizle, &QPushButton::clicked, this, &TFrmVade::btnTemizleClick);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::close);

    // Only these boxes are watched; dtVade has no filter, so leaving it adds nothing.
    numTutar->installEventFilter(this);
    numOrtGun->installEventFilter(this);
    numToplam->installEventFilter(this);
    dtBAZ->installEventFilter(this);
    resize(560, 460);
    // The dialog keeps the size set just above and cannot be resized.
    setFixedSize(size());
    EkranOrtala(this);
    // The calculation starts from the base box's date (today) before the first, empty, table is
    // drawn.
    m_hesap.baz = dtBAZ->date();
    tabloyuGoster();
}

bool TFrmVade::eventFilter(QObject *o, QEvent *e)
{
    // Only a move inside the window counts as leaving a box: losing the whole window (Alt+Tab)
    // or opening a menu leaves a half-typed amount where it is.
    if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(e)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent *>(e)->reason() != Qt::PopupFocusReason) {
        // Leaving any of the three number boxes adds a row; leaving the base box finishes a base
        // change.
        if (o == numTutar || o == numOrtGun || o == numToplam)
            numTutarExit();
        else if (o == dtBAZ)
            dtBAZExit();
    }
    // The event is never consumed, so the box still gets its normal focus-out.
    return QDialog::eventFilter(o, e);
}

void TFrmVade::keyPressEvent(QKeyEvent *e)
{
    // Enter moves to the next control, as the tab key does.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // focusNextChild sends FocusOut with the Tab reason, so Enter on the amount box passes the
        // filter and adds the row.
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFrmVade::tabloyuGoster()
{
    // Each row is flattened into h in this field order, six values per record.
    const QStringList alanlar = {"INC_KEYNO", "VD_VADE", "VD_TUTAR", "VD_TOPLAM", "VD_GUN", "VD_ORTVADE"};
    QVector<QVariant> h;
    for (const TVadeSatiri &s : m_hesap.satirlar)
        h << s.INC_KEYNO << s.VD_VADE << s.VD_TUTAR << s.VD_TOPLAM << s.VD_GUN << s.VD_ORTVADE;
    grdVadeModel->setRecordSet(TRecordSet(alanlar, h));
    // The summary shows the last row's day count, average date and total; with no rows it is left
    // as it was, which is why btnTemizleClick resets it itself.
    if (!m_hesap.satirlar.isEmpty()) {
        const TVadeSatiri &son = m_hesap.satirlar.last();
        ozetGoster(son.VD_GUN, son.VD_ORTVADE, son.VD_TOPLAM);
    }
}

void TFrmVade::ozetGoster(int gun, const QDate &ortVade, double toplam)
{
    // The day count is shown as a grouped integer, without decimals.
    numOrtGun->setText(Bicim::formatFloat(QStringLiteral(",0;-,0"), gun));
    dtOrtVade->setDate(ortVade);
    numToplam->setText(Bicim::formatFloat(Para, toplam));
}

void TFrmVade::numTutarExit()
{
    // The base is read again on each add, so all rows use the date currently in the box.
    m_hesap.baz = dtBAZ->date();
    // When ekle returns false the table is not redrawn, but the inputs below are still reset.
    if (m_hesap.ekle(dtVade->date(), numTutar->value()))
        tabloyuGoster();
    // The base is locked after the first add so every row shares it; only btnAdatDegistirClick
    // opens it again.
    dtBAZ->setEnabled(false);
    dtVade->setDate(Saat::bugun());
    numTutar->setValue(0);
    dtVade->setFocus();
}

void TFrmVade::satirSil(int satir)
{
    // Ignores -1 (no current row) and any row past the end.
    if (satir < 0 || satir >= m_hesap.satirlar.size())
        return;
    m_hesap.sil(satir);
    tabloyuGoster();
}

void TFrmVade::btnAdatDegistirClick()
{
    // dtBAZExit acts only while this flag is set, so an ordinary focus-out of the base box
    // recalculates nothing.
    m_bazDegisiyor = true;
    dtBAZ->setEnabled(true);
    dtBAZ->setFocus();
}

void TFrmVade::dtBAZExit()
{
    if (!m_bazDegisiyor)
        return;
    // Cleared before the focus moves: setFocus below makes the base box lose focus again, the
    // filter calls dtBAZExit once more, and the cleared flag makes that call return at once.
    m_bazDegisiyor = false;
    dtVade->setFocus();
    dtBAZ->setEnabled(false);
    m_hesap.baz = dtBAZ->date();
    // Every existing row is recomputed against the new base, not only the rows added later.
    m_hesap.yenidenHesapla();
    tabloyuGoster();
}

void TFrmVade::btnTemizleClick()
{
    m_hesap.temizle();
    // With no rows, tabloyuGoster leaves the summary alone, so it is reset explicitly to 0 days,
    // today and 0 below.
    tabloyuGoster();
    dtVade->setDate(Saat::bugun());
    numTutar->setValue(0);
    ozetGoster(0, Saat::bugun(), 0);
    // The base is opened again, so a new base can be picked before the first amount.
    dtBAZ->setEnabled(true);
    dtBAZ->setFocus();
}

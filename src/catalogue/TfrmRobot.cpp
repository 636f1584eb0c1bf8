/*
 * Maintains tb_robot, pairs of a correct search word and its wrong spellings, through a list grid
 * and two entry boxes. Both words are saved through robotKelimesi, and edtDogruExit looks words up
 * in that same converted form. The form state drives the flow: kayitYukle always ends in Gezinme
 * and kayitEkle in Ekleme, while typing into edtYanlis moves a loaded record to Duzenleme. kaydet
 * and kayitSil both finish through yazildi, which refreshes the list and empties the entry.
 */
#include "catalogue/TfrmRobot.h"
#include "common/Etkilesim.h"
#include "common/HataYonetimi.h"
#include "server/KolonGenislikleri.h"
#include "server/GridModel.h"
#include "server/Query.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QApplication>
#include <QTableView>
#include <QVBoxLayout>

QString robotKelimesi(const QString &metin)
{
    // Example: "çiğ" becomes "ÇİĞ" under Turkish rules and then "CIG" after the loop below.
    QString s = QLocale(QLocale::Turkish).toUpper(metin);
    static const QString turkce = QStringLiteral("İĞŞıÇÖÜ"), latin = QStringLiteral("IGSICOU");
    for (QChar &c : s) {
        const qsizetype i = turkce.indexOf(c);
        if (i >= 0)
            c = latin[i];
    }
    return s;
}

namespace {
// Boxes that show what is typed in upper case.
void buyukHarf(QLineEdit *e)
{
    // textEdited fires only for user edits, so the setText below does not call this again; the
    // cursor is restored because setText moves it to the end.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        const QString b = QLocale(QLocale::Turkish).toUpper(t);
        if (b != t) {
            const int p = e->cursorPosition();
            e->setText(b);
            e->setCursorPosition(p);
        }
    });
}
} // namespace

TfrmRobot::TfrmRobot(TConnection &conn, QWidget *parent) : TBaseForm(parent), m_conn(conn)
{
    setObjectName(QStringLiteral("frmRobot"));
    setWindowTitle(QStringLiteral("Robot Kelime Kayıtları"));
    resize(720, 520);
    // Takes the background colour of the first visible main window found; with none visible the
    // form keeps its own palette.
    for (QWidget *t : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<QMainWindow *>(t); m && m->isVisible()) {
            QPalette p = palette();
            p.setColor(QPalette::Window, m->palette().color(QPalette::Window));
            setPalette(p);
            setAutoFillBackground(true);
            break;
        }
    auto *l = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    edtDogru = new QLineEdit(this);
    edtDogru->setObjectName(QStringLiteral("edtDogru"));
    edtYanlis = new QLineEdit(this);
    edtYanlis->setObjectName(QStringLiteral("edtYanlis"));
    girisSiniri(edtDogru, KolonGenisligi::RobotDogru);
    girisSiniri(edtYanlis, KolonGenisligi::RobotYanlis);
    buyukHarf(edtDogru);
    buyukHarf(edtYanlis);
    f->addRow(QStringLiteral("Doğru Kelime"), edtDogru);
    f->addRow(QStringLiteral("Yanlış Kelimeler"), edtYanlis);
    l->addLayout(f);
    l->addWidget(pnlIslemler);
    grdRobot = new QTableView(this);
    grdRobot->setObjectName(QStringLiteral("grdRobot"));
    grdRobotModel = new TGridModel(grdRobot);
    grdRobotModel->setColumns({{QStringLiteral("inckeyno"), QStringLiteral("Sıra No"), 60},
                               {QStringLiteral("d_kelime"), QStringLiteral("Doğru Kelime"), 180},
                               {QStringLiteral("y_kelime"), QStringLiteral("Yanlış Kelimeler"), 380}});
    grdRobot->setModel(grdRobotModel);
    grdRobot->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdRobot->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRobot->verticalHeader()->hide();
    grdRobotModel->applyWidths(grdRobot);
    l->addWidget(grdRobot, 1);

    connect(edtDogru, &QLineEdit::editingFinished, this, &TfrmRobot::edtDogruExit);
    connect(grdRobot, &QTableView::doubleClicked, this, &TfrmRobot::grdRobotDblClick);
    // The wrong-words box is bound to the record: typing into it edits the record.
    connect(edtYanlis, &QLineEdit::textEdited, this, [this] {
        if (durum() == Gezinme && kayitVar())
            setDurum(Duzenleme);
    });

    // Start-up order: fill the list, load a record and leave it in Gezinme, then let kayitEkle
    // clear it and switch to Ekleme, so the form opens ready for a new word.
    listeyiAc();
    kayitYukle(QStringLiteral("select * from tb_robot where d_kelime like :d_kelime"), QStringLiteral("d_kelime"), QString());
    kayitEkle();
}

void TfrmRobot::listeyiAc()
{
    try {
        grdRobotModel->setRecordSet(openQuery(m_conn, QStringLiteral("select * from tb_robot order by d_kelime")));
    } catch (const std::exception &e) {
        HataYonetimi::bildir(e);
    }
}

void TfrmRobot::kayitYukle(const QString &sql, const QString &param, const QVariant &deger)
{
    // Key and word are reset before the check, so an empty result leaves m_kayitNo at 0 and
    // kayitVar false; only edtYanlis is filled here, and callers set edtDogru themselves.
    m_kayit = openQuery(m_conn, sql, {{param, deger}});
    m_kayitNo = 0;
    m_dogru.clear();
    if (!m_kayit.isEmpty()) {
        m_kayitNo = m_kayit.cell(0, m_kayit.fieldIndex(QStringLiteral("inckeyno"))).toLongLong();
        m_dogru = m_kayit.cell(0, m_kayit.fieldIndex(QStringLiteral("d_kelime"))).toString();
        edtYanlis->setText(m_kayit.cell(0, m_kayit.fieldIndex(QStringLiteral("y_kelime"))).toString());
    } else {
        edtYanlis->clear();
    }
    setDurum(Gezinme);
}

void TfrmRobot::kayitEkle()
{
    m_kayitNo = 0;
    m_dogru.clear();
    edtYanlis->clear();
    setDurum(Ekleme);
}

void TfrmRobot::edtDogruExit()
{
    const QString t = edtDogru->text().trimmed();
    if (t.isEmpty())
        return;
    try {
        // Words are stored converted, so the typed word is looked up in that form.
        const TRecordSet r = openQuery(m_conn, QStringLiteral("select * from tb_robot where d_kelime=:d_kelime"),
                                       {{QStringLiteral("d_kelime"), robotKelimesi(t)}});
        // A match loads the stored row and ends in Gezinme; no match starts a new record unless
        // one is already being added, which keeps what was already typed in edtYanlis.
        if (!r.isEmpty()) {
            kayitYukle(QStringLiteral("select * from tb_robot where inckeyno=:inckeyno"), QStringLiteral("inckeyno"),
                       r.cell(0, r.fieldIndex(QStringLiteral("inckeyno"))));
        } else if (durum() != Ekleme) {
            kayitEkle();
        }
        // Only while adding does m_dogru take the typed, unconverted text.
        if (durum() == Ekleme)
            m_dogru = t;
    } catch (const std::exception &e) {
        HataYonetimi::bildir(e);
    }
}

void TfrmRobot::grdRobotDblClick()
{
    const int r = grdRobot->currentIndex().row();
    const TRecordSet &l = grdRobotModel->recordSet();
    // A missing current index gives row -1 and returns, as does a row past the end of the list.
    if (r < 0 || r >= l.recordCount())
        return;
    kayitYukle(QStringLiteral("select * from tb_robot where inckeyno=:inckeyno"), QStringLiteral("inckeyno"),
               l.cell(r, l.fieldIndex(QStringLiteral("inckeyno"))));
    edtDogru->setText(m_dogru);
}

void TfrmRobot::kaydet()
{
    // In Gezinme the call does nothing.
    if (durum() != Ekleme && durum() != Duzenleme)
        return;
    const QString dogru = robotKelimesi(edtDogru->text().trimmed());
    const QString yanlis = robotKelimesi(edtYanlis->text().trimmed());
    // Refused silently: the record stays in editing.
    if (dogru.isEmpty() || yanlis.isEmpty())
        return;
    try {
        // Editing with a loaded key updates that row; every other case, including Duzenleme with
        // key 0, inserts a new row.
        if (durum() == Duzenleme && m_kayitNo > 0)
            executeSql(m_conn, QStringLiteral("update tb_robot set d_kelime=:d_kelime, y_kelime=:y_kelime where inckeyno=:inckeyno"),
                       {{QStringLiteral("d_kelime"), dogru}, {QStringLiteral("y_kelime"), yanlis}, {QStringLiteral("inckeyno"), m_kayitNo}});
        else
            executeSql(m_conn, QStringLiteral("insert into tb_robot (d_kelime, y_kelime) values (:d_kelime, :y_kelime)"),
                       {{QStringLiteral("d_kelime"), dogru}, {QStringLiteral("y_kelime"), yanlis}});
    } catch (const std::exception &e) {
        // On failure the state is left as it was, so the user can correct the words and save
        // again.
        HataYonetimi::bildir(e);
        return;
    }
    yazildi();
}

// After a save or a delete: the list again, the entry empty for the next word.
void TfrmRobot::yazildi()
{
    edtDogru->setFocus();
    edtDogru->clear();
    listeyiAc();
    // Loading by key 0 always leaves kayitVar false, since it needs m_kayitNo above 0, and sets
    // Gezinme.
    kayitYukle(QStringLiteral("select * from tb_robot where inckeyno=:inckeyno"), QStringLiteral("inckeyno"), 0);
}

void TfrmRobot::vazgec()
{
    setDurum(Gezinme);
    edtDogru->setFocus();
    // While adding, m_kayitNo is 0, so cancelling clears the word box instead of restoring the
    // word typed before.
    edtDogru->setText(m_kayitNo > 0 ? m_dogru : QString());
    edtYanlis->setText(kayitVar() ? m_kayit.cell(0, m_kayit.fieldIndex(QStringLiteral("y_kelime"))).toString() : QString());
}

void TfrmRobot::kayitSil()
{
    // Deleting needs a loaded record and a yes to the question; if either is missing, nothing
    // changes.
    if (!kayitVar() || !TEtkilesim::aktif().sorgu(QStringLiteral("Kayıt Silinecek eminmisiniz")))
        return;
    try {
        executeSql(m_conn, QStringLiteral("delete from tb_robot where inckeyno=:inckeyno"), {{QStringLiteral("inckeyno"), m_kayitNo}});
    } catch (const std::exception &e) {
        HataYonetimi::bildir(e);
        return;
    }
    yazildi();
}

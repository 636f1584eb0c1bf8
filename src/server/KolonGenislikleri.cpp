#include "server/KolonGenislikleri.h"
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextEdit>

void girisSiniri(QLineEdit *kutu, const TKolonGenisligi &k) { kutu->setMaxLength(k.genislik); }

namespace {

template <typename Kutu> void metinSiniri(Kutu *kutu, int genislik)
{
    QObject::connect(kutu, &Kutu::textChanged, kutu, [kutu, genislik] {
        const QString s = kutu->toPlainText();
        if (s.size() <= genislik)
            return;
        // The excess is what was just typed or pasted before the cursor: that part is taken
        // back, the rest of the text and the cursor's place stay. A text set whole by the
        // program (cursor at the start) keeps its beginning.
        const int fazla = int(s.size() - genislik);
        const int imlec = kutu->textCursor().position();
        int bas = qMax(0, imlec - fazla);
        if (bas > 0 && s.at(bas - 1).isHighSurrogate())
            --bas;
        const QSignalBlocker b(kutu);
        kutu->setPlainText(sinirliMetin(s.left(bas) + s.mid(imlec), genislik));
        QTextCursor c = kutu->textCursor();
        c.setPosition(qMin(bas, int(kutu->toPlainText().size())));
        kutu->setTextCursor(c);
        QApplication::beep();
    });
}

} // namespace

void girisSiniri(QTextEdit *kutu, int genislik) { metinSiniri(kutu, genislik); }
void girisSiniri(QPlainTextEdit *kutu, int genislik) { metinSiniri(kutu, genislik); }

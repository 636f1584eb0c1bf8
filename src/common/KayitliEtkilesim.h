#pragma once
#include "common/Etkilesim.h"

#include <QList>
#include <QStringList>

// Scripted interaction for tests: records everything that would have been shown and answers
// questions from a queue. Constructing one installs it; destroying it restores the one that
// was installed before.
class TKayitliEtkilesim : public TEtkilesim
{
public:
    enum class Tur { Mesaj, Sorgu, SistemHatasi, Program };

    struct Kayit
    {
        Tur tur;
        QString metin;
        int mesajTuru = -1;  // kind of a message, -1 otherwise
        QString baslik;      // title of a system error box
        bool cevap = false;  // answer given to a question
    };

    TKayitliEtkilesim();
    ~TKayitliEtkilesim() override;
    TKayitliEtkilesim(const TKayitliEtkilesim &) = delete;
    TKayitliEtkilesim &operator=(const TKayitliEtkilesim &) = delete;

    void mesaj(const QString &text, int tur) override;
    bool sorgu(const QString &text) override;
    void sistemHatasi(const QString &baslik, const QString &text) override;
    // Records the program (in metin) and its arguments (in baslik, joined by spaces); answers true.
    bool programBaslat(const QString &program, const QStringList &args) override;

    // Answers for the next questions, first one first; an empty queue answers "Hayır".
    void cevapla(std::initializer_list<bool> cevaplar);

    QList<Kayit> kayitlar;
    QList<bool> cevaplar;

    QStringList mesajlar() const;  // texts of the messages, in order
    QStringList sorular() const;   // texts of the questions, in order
    QStringList hatalar() const;   // texts of the system error boxes, in order
    const Kayit *son() const;      // the last record or nullptr
    void temizle();

private:
    TEtkilesim *onceki_;
};

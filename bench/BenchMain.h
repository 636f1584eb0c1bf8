#pragma once
// The benchmark programs' main: a Qt application with the users' Turkish locale.
#include <QApplication>
#include <QLocale>
#include <benchmark/benchmark.h>
#include <functional>

// `hazirla` runs once the application exists, before any measurement.
inline int benchMain(int argc, char **argv, const std::function<void()> &hazirla = {})
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QApplication app(argc, argv);
    if (hazirla)
        hazirla();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

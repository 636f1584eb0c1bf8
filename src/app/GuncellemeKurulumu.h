#pragma once
class TProperties;

// Points the program update at the company's update information (CompanyWeb and the company key)
// with the public update key of the installation (section "Kurulum", GuncellemeAnahtari, Base64).
void guncellemeyiKur(const TProperties &ayarlar);

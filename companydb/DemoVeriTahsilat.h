#pragma once
class TConnection;

// Demo visits and collections, pending cheques and notes, card payments, BA/BS declarations,
// bank accounts and instalment offers for the customers already written. Fixed for a day.
void tahsilatDemoVerileriniYaz(TConnection &conn);

/*
 * Sets up TDovetailForm for Kind::Internal; the global pointer starts null.
 */
#include "calculators/dovetail/indove.h"

TFormInDove* FormInDove = nullptr;

TFormInDove::TFormInDove() : TDovetailForm("FormInDove", Kind::Internal) {}

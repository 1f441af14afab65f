/*
 * Sets up TDovetailForm for Kind::External; the global pointer starts null.
 */
#include "calculators/dovetail/exdove.h"

TFormExDove* FormExDove = nullptr;

TFormExDove::TFormExDove() : TDovetailForm("FormExDove", Kind::External) {}

#pragma once
// Our window and control class library: the one header its users include.
// Each family of controls has a header and a source of its own:
//   control.h      the base: small types, TControl and TWinControl, and how
//                  a control and its widget meet
//   canvas.h       pens, brushes and the canvas
//   form.h         windows
//   application.h  the application object
//   boxes.h        edit, combo and list boxes
//   buttons.h      buttons, bitmap and speed buttons, check boxes, radio
//                  buttons and radio groups
//   pictures.h     labels, images and paint boxes
//   containers.h   group boxes, panels, bevels, notebooks and tab sets
//   grids.h        the string grid
//   menus.h        menu items and the main menu
// Beside them keys.cpp holds the focus moves and the key path, and
// qt_internal.h and form_impl.h the Qt side, private to platform/.
#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/buttons.h"
#include "platform/canvas.h"
#include "platform/containers.h"
#include "platform/control.h"
#include "platform/form.h"
#include "platform/grids.h"
#include "platform/menus.h"
#include "platform/pictures.h"

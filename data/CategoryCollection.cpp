/*
 * Registers the collection's kind; its behaviour comes from the template base.
 */
#include "data/CategoryCollection.h"

ENGINE_KIND(CategoryCollection);

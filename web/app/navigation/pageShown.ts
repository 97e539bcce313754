// Whether the page drawn below is the one shown, or one kept drawn while
// another is (see AuthenticatedRouter).

import { createContext, useContext } from "react";

export const PageShown = createContext(true);

/** False while the page is kept, hidden, behind the one shown. */
export const usePageShown = () => useContext(PageShown);

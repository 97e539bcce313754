// A split payment stores its whole cash, UPI and card parts on every booking
// it covers, so a history row of such a booking carries only its share of
// them: the parts times the row's total over the payment's total. Shares are
// counted in paise, and those of one payment add up to its parts exactly: the
// last of its rows takes what rounding left.

export interface PaymentParts {
  cashAmount: number;
  upiAmount: number;
  cardAmount: number;
}

/** One history row as the share rule sees it. */
export interface ShareRow {
  /**
   * Rows with the same key may belong to one payment: the group id (or none)
   * and the stored parts. Null for a row that is not a split payment's.
   */
  paymentKey: string | null;
  /** The row's price plus food, not below 0. */
  total: number;
  /** The payment's stored parts, not below 0. */
  parts: PaymentParts;
}

const PART_NAMES = ["cashAmount", "upiAmount", "cardAmount"] as const;

const paise = (rupees: number) => Math.round(rupees * 100);

/** The payment dialog takes a split whose parts miss the total by up to a paisa. */
const SLACK_PAISE = 1;

interface Payment {
  totalPaise: number;
  /** Sum of its rows' totals so far. */
  filledPaise: number;
  rows: number[];
}

/** Whether the payment's rows cover its whole total. */
const isComplete = (payment: Payment) => payment.filledPaise >= payment.totalPaise - SLACK_PAISE;

/**
 * Shares parts out over rows, in paise: row k takes the parts times
 * `reach[k]` over `whole` less what the rows before it took, `reach` being
 * how far the rows up to k go into the whole. Every part but the largest is
 * shared by running rounding and the largest takes the rest of each row, so
 * the rows' shares of every part add up to what they reach of it and, when
 * the parts add up to the whole, a row's shares add up to its own stretch.
 */
function shareOut(partPaise: readonly number[], reach: readonly number[], whole: number) {
  const sumPaise = partPaise.reduce((sum, p) => sum + p, 0);
  const largest = partPaise.indexOf(Math.max(...partPaise));
  const given = partPaise.map(() => 0);
  let givenInAll = 0;
  return reach.map((covered) => {
    const upTo = Math.round((sumPaise * covered) / whole);
    let rest = upTo - givenInAll;
    givenInAll = upTo;
    const share: PaymentParts = { cashAmount: 0, upiAmount: 0, cardAmount: 0 };
    PART_NAMES.forEach((name, p) => {
      if (p === largest) return;
      const running = Math.round((partPaise[p]! * covered) / whole);
      const part = running - given[p]!;
      given[p] = running;
      rest -= part;
      share[name] = part / 100;
    });
    share[PART_NAMES[largest]!] = rest / 100;
    return share;
  });
}

/**
 * Gives the payment's rows their shares. A row reaches as far as its own
 * total (or the whole payment, for the last row of a complete one), never
 * past the payment's total.
 */
function sharePayment(payment: Payment, rows: readonly ShareRow[], shares: PaymentParts[]): void {
  const complete = isComplete(payment);
  const parts = rows[payment.rows[0]!]!.parts;
  let covered = 0;
  const reach = payment.rows.map((index, position) => {
    const last = position === payment.rows.length - 1;
    covered =
      last && complete
        ? payment.totalPaise
        : Math.min(payment.totalPaise, covered + paise(rows[index]!.total));
    return covered;
  });
  const given = shareOut(
    PART_NAMES.map((name) => paise(parts[name])),
    reach,
    payment.totalPaise,
  );
  payment.rows.forEach((index, position) => {
    shares[index] = given[position]!;
  });
}

/**
 * One payment's parts shared over its rows by their totals, in paise: the
 * shares add up to the parts exactly and, when the parts add up to the
 * rows' totals, each row's shares to its total. Rows that all total 0 leave
 * the parts whole to the first.
 */
export function sharePartsByTotals(parts: PaymentParts, totals: readonly number[]): PaymentParts[] {
  const weights = totals.map((total) => Math.max(0, paise(total)));
  const whole = weights.reduce((sum, w) => sum + w, 0);
  let covered = 0;
  const reach = whole > 0 ? weights.map((w) => (covered += w)) : totals.map(() => 1);
  return shareOut(
    PART_NAMES.map((name) => paise(parts[name])),
    reach,
    whole > 0 ? whole : 1,
  );
}

/**
 * Each row's share of its payment's parts, in row order; a row without a
 * payment key gets nothing here. Two payments can store the same parts (two
 * walk-ins paying 100 cash and 50 UPI each), so a payment takes rows of its
 * key only while their totals fit in its own; a row that does not fit starts
 * another payment of that key.
 */
export function paymentShares(rows: readonly ShareRow[]): PaymentParts[] {
  const shares = rows.map(() => ({ cashAmount: 0, upiAmount: 0, cardAmount: 0 }));
  const byKey = new Map<string, Payment[]>();
  const payments: Payment[] = [];
  rows.forEach((row, index) => {
    if (row.paymentKey === null) return;
    const totalPaise = PART_NAMES.reduce((sum, name) => sum + paise(row.parts[name]), 0);
    const rowPaise = paise(row.total);
    // The payments of this key that still lack rows; a complete one takes no more.
    const open = byKey.get(row.paymentKey) ?? [];
    byKey.set(row.paymentKey, open);
    let payment = open.find((p) => p.filledPaise + rowPaise <= p.totalPaise + SLACK_PAISE);
    if (!payment) {
      payment = { totalPaise, filledPaise: 0, rows: [] };
      open.push(payment);
      payments.push(payment);
    }
    payment.filledPaise += rowPaise;
    payment.rows.push(index);
    if (isComplete(payment)) open.splice(open.indexOf(payment), 1);
  });
  for (const payment of payments) {
    if (payment.totalPaise > 0) sharePayment(payment, rows, shares);
  }
  return shares;
}

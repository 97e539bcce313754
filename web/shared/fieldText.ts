// What a number or date field holds, as a form keeps it. When the browser
// cannot read what was typed ("1e309" or "1e" in a number field, a date typed
// only in part) the field's value is empty although the field is not; the
// form then keeps UNREADABLE_FIELD, which no amount or date check takes, so
// the person is told that the entry is wrong (not that the field is empty)
// and nothing is written.

export const UNREADABLE_FIELD = "(unreadable)";

/** The text to keep for the field: its value, or UNREADABLE_FIELD. */
export function fieldText(input: Pick<HTMLInputElement, "value" | "validity">): string {
  return input.validity.badInput ? UNREADABLE_FIELD : input.value;
}

/**
 * The value and handlers of a field kept as `text`. An unreadable entry is
 * handed back as the empty value, so the field keeps showing what was typed.
 * The input event is followed as well as the change event: React reports no
 * change when the value stays empty, as it does when an unreadable entry is
 * pasted into an empty field or cleared again.
 */
export function fieldTextProps(text: string, onText: (text: string) => void) {
  const take = (event: { currentTarget: HTMLInputElement }) =>
    onText(fieldText(event.currentTarget));
  return { value: text === UNREADABLE_FIELD ? "" : text, onChange: take, onInput: take };
}

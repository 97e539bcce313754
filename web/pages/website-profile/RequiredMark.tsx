/** The red star after the label of a field the listing needs. */
export function RequiredMark() {
  return <span className="ml-0.5 text-destructive">*</span>;
}

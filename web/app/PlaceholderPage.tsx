/** A page whose feature is not built yet: its title and nothing that pretends to work. */
export function PlaceholderPage({ title, testId }: { title: string; testId: string }) {
  return (
    <div className="mx-auto max-w-3xl py-10" data-testid={testId}>
      <h1 className="text-3xl font-bold">{title}</h1>
      <p className="mt-3 text-muted-foreground">This page is not available in this version yet.</p>
    </div>
  );
}

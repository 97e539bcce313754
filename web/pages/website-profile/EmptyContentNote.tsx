/** What a picture, amenity or game card shows while it has nothing yet. */
export function EmptyContentNote({ title, hint }: { title: string; hint: string }) {
  return (
    <div className="py-8 text-center">
      <p className="font-medium">{title}</p>
      <p className="text-sm text-muted-foreground">{hint}</p>
    </div>
  );
}

/** What a page shows while its code loads. */
export function PageLoading() {
  return (
    <div
      className="flex min-h-[40vh] items-center justify-center text-muted-foreground"
      role="status"
    >
      Loading...
    </div>
  );
}
